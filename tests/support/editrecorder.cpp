#include "editrecorder.h"

#include <sstream>

namespace testsupport {

using namespace Steinberg;

std::vector<std::string> EditRecorder::calls () const
{
	std::vector<std::string> out;
	for (const std::string& line : log)
	{
		const auto second = line.find (' ', line.find (' ') + 1);
		out.push_back (line.substr (0, second));
	}
	return out;
}

tresult PLUGIN_API EditRecorder::beginEdit (Vst::ParamID id)
{
	log.push_back ("begin " + std::to_string (id));
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::performEdit (Vst::ParamID id, Vst::ParamValue value)
{
	std::ostringstream line;
	line << "perform " << id << ' ' << value;
	log.push_back (line.str ());
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::endEdit (Vst::ParamID id)
{
	log.push_back ("end " + std::to_string (id));
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler_iid) || FUnknownPrivate::iidEqual (iid, FUnknown_iid))
	{
		*obj = static_cast<Vst::IComponentHandler*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

} // namespace testsupport
