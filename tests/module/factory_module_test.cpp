// The module as a host first meets it: entry functions, factory and class table.
#include "moduletestsupport.h"
#include "productversion.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;
using moduletest::module;

TEST (ModuleFactory, ReportsVendorWithUnicodeFlag)
{
	PFactoryInfo info;
	ASSERT_EQ (module ().factory ()->getFactoryInfo (&info), kResultOk);
	EXPECT_STREQ (info.vendor, "qen");
	EXPECT_STREQ (info.url, "");
	EXPECT_STREQ (info.email, "");
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
	EXPECT_EQ (module ().factory ()->getFactoryInfo (nullptr), kInvalidArgument);
}

TEST (ModuleFactory, DescribesTheProcessorClass)
{
	FUnknownPtr<IPluginFactory2> factory (module ().factory ());
	ASSERT_TRUE (factory);
	PClassInfo2 info;
	ASSERT_EQ (factory->getClassInfo2 (0, &info), kResultOk);
	EXPECT_STREQ (info.category, "Audio Module Class");
	EXPECT_STREQ (info.name, "qen Lumbra");
	EXPECT_STREQ (info.subCategories, "Fx");
	EXPECT_STREQ (info.vendor, "");
	EXPECT_STREQ (info.version, LUMBRA_VERSION);
	EXPECT_STREQ (info.sdkVersion, "VST 3.8.1");
	EXPECT_EQ (info.classFlags, 1u);
	EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
	EXPECT_EQ (static_cast<unsigned char> (info.cid[15]), 0x01);
}

TEST (ModuleFactory, RefusesClassIndicesOutsideTheTable)
{
	IPluginFactory* factory = module ().factory ();
	PClassInfo info;
	EXPECT_EQ (factory->getClassInfo (factory->countClasses (), &info), kInvalidArgument);
	EXPECT_EQ (factory->getClassInfo (-1, &info), kInvalidArgument);
	EXPECT_EQ (factory->getClassInfo (0, nullptr), kInvalidArgument);
}

TEST (ModuleFactory, CreatesTheProcessorThroughItsInterfaces)
{
	IPluginFactory* factory = module ().factory ();
	for (const FUID& iid : {IComponent::iid, IAudioProcessor::iid, FUnknown::iid})
	{
		void* obj = nullptr;
		ASSERT_EQ (factory->createInstance (moduletest::processorClassId (), iid.toTUID (), &obj), kResultOk);
		ASSERT_NE (obj, nullptr);
		static_cast<FUnknown*> (obj)->release ();
	}
}

TEST (ModuleFactory, AnswersNoInterfaceForUnknownClassesAndInterfaces)
{
	IPluginFactory* factory = module ().factory ();
	void* obj = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->createInstance (moduletest::processorClassId (), IPluginFactory::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);

	TUID unknown {};
	obj = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->createInstance (unknown, IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
}

TEST (ModuleFactory, FactoryIsOneObjectThatReferencesNeverDestroy)
{
	auto getFactory = reinterpret_cast<IPluginFactory*(PLUGIN_API*)()> (module ().symbol ("GetPluginFactory"));
	ASSERT_NE (getFactory, nullptr);
	IPluginFactory* first = getFactory ();
	first->release ();
	first->release ();
	EXPECT_EQ (getFactory (), first);
	PFactoryInfo info;
	EXPECT_EQ (first->getFactoryInfo (&info), kResultOk);
}

TEST (ModuleEntry, CountsEntriesAndExits)
{
	// The program's own load holds one entry; two more, then their exits.
	hostkit::PluginModule& m = module ();
	ASSERT_TRUE (m.callEntry ());
	ASSERT_TRUE (m.callEntry ());
	EXPECT_TRUE (m.callExit ());
	EXPECT_TRUE (m.callExit ());
	PFactoryInfo info;
	EXPECT_EQ (m.factory ()->getFactoryInfo (&info), kResultOk);
}
