// Static class factory over a product's description record. The packaged SDK
// subset has no factory helper; this template supplies the IPluginFactory2
// behaviour for a table of class entries that the product describes in `Data`:
//
//   struct FactoryData {
//       static constexpr const char8* vendor = "...", *url = "", *email = "";
//       static constexpr int32 flags = PFactoryInfo::kUnicode;
//       static const FactoryClassEntry classes[2];
//   };
//
// The factory object is a function-local static: built once on first use (the
// language makes that thread-safe), destroyed when the module unloads, and its
// reference operations never destroy it.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include "base/source/updatehandler.h"

#include <cstring>
#include <iterator>

namespace Steinberg {

struct FactoryClassEntry
{
	const FUID& cid;
	int32 cardinality;
	const char8* category;
	const char8* name;
	uint32 classFlags;
	const char8* subCategories;
	const char8* vendor;
	const char8* version;
	const char8* sdkVersion;
	FUnknown* (*create) (void* context);
	void* context;
};

template <typename Data>
class PluginFactory final : public IPluginFactory2
{
public:
	static PluginFactory& instance ()
	{
		static PluginFactory factory;
		return factory;
	}

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE
	{
		if (!obj)
			return kInvalidArgument;
		if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPluginFactory::iid) ||
		    FUnknownPrivate::iidEqual (iid, IPluginFactory2::iid))
		{
			*obj = static_cast<IPluginFactory2*> (this);
			return kResultOk;
		}
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

	tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) SMTG_OVERRIDE
	{
		if (!info)
			return kInvalidArgument;
		*info = PFactoryInfo (Data::vendor, Data::url, Data::email, Data::flags);
		return kResultOk;
	}

	int32 PLUGIN_API countClasses () SMTG_OVERRIDE { return classCount; }

	tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) SMTG_OVERRIDE
	{
		const FactoryClassEntry* entry = entryAt (index);
		if (!entry || !info)
			return kInvalidArgument;
		*info = PClassInfo (entry->cid.toTUID (), entry->cardinality, entry->category, entry->name);
		return kResultOk;
	}

	tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) SMTG_OVERRIDE
	{
		const FactoryClassEntry* entry = entryAt (index);
		if (!entry || !info)
			return kInvalidArgument;
		*info = PClassInfo2 (entry->cid.toTUID (), entry->cardinality, entry->category, entry->name,
		                     static_cast<int32> (entry->classFlags), entry->subCategories, entry->vendor,
		                     entry->version, entry->sdkVersion);
		return kResultOk;
	}

	tresult PLUGIN_API createInstance (FIDString cid, FIDString iid, void** obj) SMTG_OVERRIDE
	{
		if (!obj)
			return kInvalidArgument;
		*obj = nullptr;
		if (!cid || !iid)
			return kNoInterface;

		TUID requested;
		std::memcpy (requested, iid, sizeof (TUID));
		for (const FactoryClassEntry& entry : Data::classes)
		{
			if (std::memcmp (entry.cid.toTUID (), cid, sizeof (TUID)) != 0)
				continue;
			FUnknown* instance = entry.create (entry.context);
			if (!instance)
				continue;
			void* answer = nullptr;
			const tresult result = instance->queryInterface (requested, &answer);
			// The query added the caller's reference; the creation reference goes.
			instance->release ();
			if (result == kResultOk && answer)
			{
				*obj = answer;
				return kResultOk;
			}
		}
		return kNoInterface;
	}

private:
	// Windows hosts may skip InitDll, but every instance comes from here, and this
	// runs once whichever threads ask: the SDK's update handler, which each
	// controller's constructor would otherwise make on first use, unguarded, is
	// made before any instance.
	PluginFactory () { UpdateHandler::instance (); }

	static constexpr int32 classCount = static_cast<int32> (std::size (Data::classes));

	static const FactoryClassEntry* entryAt (int32 index)
	{
		if (index < 0 || index >= classCount)
			return nullptr;
		return &Data::classes[index];
	}
};

} // namespace Steinberg
