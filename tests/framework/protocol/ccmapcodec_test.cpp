// The CC-map rows on the wire: the exact bytes one row becomes, payloads of
// every awkward length, and a full map through both ends of the codec.
#include "source/framework/protocol/capacities.h"
#include "source/framework/protocol/ccmapmessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zek;

namespace zek {
bool operator== (const CcMapRow& a, const CcMapRow& b)
{
	return a.paramId == b.paramId && a.channel == b.channel && a.reserved == b.reserved && a.controller == b.controller;
}
std::ostream& operator<< (std::ostream& os, const CcMapRow& r)
{
	return os << "{" << r.paramId << " ch" << int (r.channel) << " r" << int (r.reserved) << " cc" << r.controller
	          << "}";
}
} // namespace zek

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kRowBytes = {0x78, 0x56, 0x34, 0x12, 3, 0, 0x81, 0x00};
const CcMapRow kRow {0x12345678, 3, 0, 129};

Bytes repeated (const Bytes& row, std::size_t times, std::size_t extra = 0)
{
	Bytes out (row.size () * times + extra);
	for (std::size_t i = 0; i < out.size (); ++i)
		out[i] = row[i % row.size ()];
	return out;
}

} // namespace

TEST (CcMapCodec, ARowIsItsFieldsLittleEndianWithTheReservedByteZero)
{
	const CcMapRow rows[] = {kRow, {0x10023, 15, 7, 0x0201}};
	unsigned char bytes[2 * kCcMapRowBytes];
	encodeCcMapRows (rows, 2, bytes);
	const Bytes expected = {0x78, 0x56, 0x34, 0x12, 3, 0, 0x81, 0x00, 0x23, 0x00, 0x01, 0x00, 15, 0, 0x01, 0x02};
	EXPECT_EQ (Bytes (bytes, bytes + sizeof bytes), expected);
}

namespace {

struct PayloadCase
{
	std::string name;
	Bytes payload;
	bool present; ///< false: no data pointer at all
	std::size_t rows;
};

class Payloads : public ::testing::TestWithParam<PayloadCase>
{
};

} // namespace

TEST_P (Payloads, GiveTheirWholeRowsUpToAFullMap)
{
	const PayloadCase& c = GetParam ();
	CcMapRow rows[kMaxCcMapRows + 1] {};
	const std::size_t n = decodeCcMapRows (c.present ? c.payload.data () : nullptr, c.present ? c.payload.size () : 40,
	                                       rows, kMaxCcMapRows);
	ASSERT_EQ (n, c.rows);
	for (std::size_t i = 0; i < n; ++i)
		EXPECT_EQ (rows[i], kRow) << "row " << i;
	EXPECT_EQ (rows[kMaxCcMapRows], CcMapRow {}) << "nothing beyond the capacity is written";
}

INSTANTIATE_TEST_SUITE_P (Table, Payloads,
                          ::testing::Values (PayloadCase {"OneRow", kRowBytes, true, 1},
                                             PayloadCase {"Empty", {}, true, 0}, PayloadCase {"NoData", {}, false, 0},
                                             PayloadCase {"LessThanARow", repeated (kRowBytes, 0, 7), true, 0},
                                             PayloadCase {"TwentyBytes", repeated (kRowBytes, 2, 4), true, 2},
                                             PayloadCase {"FullMap", repeated (kRowBytes, 128), true, 128},
                                             PayloadCase {"TwoThousandBytes", repeated (kRowBytes, 250), true, 128}),
                          [] (const ::testing::TestParamInfo<PayloadCase>& info) { return info.param.name; });

TEST (CcMapCodec, DecodingKeepsWhatWasSentEvenWhereARouteIsInvalid)
{
	// Judging routes is the staging's business, not the codec's.
	const Bytes odd = {0xFF, 0xFF, 0xFF, 0xFF, 200, 9, 0xFF, 0xFF};
	CcMapRow row {};
	ASSERT_EQ (decodeCcMapRows (odd.data (), odd.size (), &row, 1), 1u);
	EXPECT_EQ (row, (CcMapRow {0xFFFFFFFF, 200, 9, 0xFFFF}));
}

TEST (CcMapCodec, AFullMapComesBackAsItWasSent)
{
	CcMapRow sent[kMaxCcMapRows];
	for (std::uint32_t i = 0; i < kMaxCcMapRows; ++i)
		sent[i] = {0x10000 + i, static_cast<std::uint8_t> (i % 16), 0, static_cast<std::uint16_t> (i + 2)};
	unsigned char bytes[kMaxCcMapRows * kCcMapRowBytes];
	encodeCcMapRows (sent, kMaxCcMapRows, bytes);
	CcMapRow received[kMaxCcMapRows];
	ASSERT_EQ (decodeCcMapRows (bytes, sizeof bytes, received, kMaxCcMapRows), kMaxCcMapRows);
	for (std::size_t i = 0; i < kMaxCcMapRows; ++i)
		EXPECT_EQ (received[i], sent[i]) << "row " << i;
}
