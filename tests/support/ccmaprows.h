// CC-map rows as a host or a faulty peer may send them, sane or not, and the
// bytes of the "rows" attribute they make.
#pragma once

#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <vector>

namespace testsupport {

struct CcMapRowBytes
{
	std::uint32_t paramId;
	std::uint8_t channel;
	std::uint8_t reserved;
	std::uint16_t controller;
};

/** Each row little-endian, back to back. */
std::vector<unsigned char> ccMapBytes (const std::vector<CcMapRowBytes>& rows);

/** Notifies the peer with a "zek.cc.map" message whose "rows" attribute holds these bytes. */
Steinberg::tresult sendCcMap (Steinberg::Vst::IConnectionPoint& peer, const std::vector<unsigned char>& rows);

} // namespace testsupport
