#include "midicontrollernames.h"

namespace zek::gui {

namespace {

struct NamedController
{
	unsigned number;
	const char* name;
};

// 0..31 carry the MSB, 32..63 the LSB of the same controllers; the LSB
// partners of the general-purpose controllers 16..19 are left unnamed.
constexpr NamedController kNames[] = {
    {0, "Bank Sel (MSB)"},  {1, "Mod (MSB)"},         {2, "Breath (MSB)"},     {4, "Foot Pedal (MSB)"},
    {5, "Porta (MSB)"},     {6, "Data Entry (MSB)"},  {7, "Volume (MSB)"},     {8, "Balance (MSB)"},
    {10, "Pan (MSB)"},      {11, "Expr (MSB)"},       {12, "FX Ctrl 1 (MSB)"}, {13, "FX Ctrl 2 (MSB)"},
    {16, "GP 1 (MSB)"},     {17, "GP 2 (MSB)"},       {18, "GP 3 (MSB)"},      {19, "GP 4 (MSB)"},
    {32, "Bank Sel (LSB)"}, {33, "Mod (LSB)"},        {34, "Breath (LSB)"},    {36, "Foot Pedal (LSB)"},
    {37, "Porta (LSB)"},    {38, "Data Entry (LSB)"}, {39, "Volume (LSB)"},    {40, "Balance (LSB)"},
    {42, "Pan (LSB)"},      {43, "Expr (LSB)"},       {44, "FX Ctrl 1 (LSB)"}, {45, "FX Ctrl 2 (LSB)"},
    {64, "Sustain"},        {65, "Portamento"},       {66, "Sostenuto"},       {67, "Soft Pedal"},
    {68, "Legato"},         {69, "Hold 2"},           {70, "Sound Variation"}, {71, "Resonance"},
    {72, "Release Time"},   {73, "Attack Time"},      {74, "Brightness"},      {75, "Sound Ctrl 6"},
    {76, "Sound Ctrl 7"},   {77, "Sound Ctrl 8"},     {78, "Sound Ctrl 9"},    {79, "Sound Ctrl 10"},
    {80, "Gen Purpose 5"},  {81, "Gen Purpose 6"},    {82, "Gen Purpose 7"},   {83, "Gen Purpose 8"},
    {91, "Reverb Send"},    {92, "Tremolo Depth"},    {93, "Chorus Send"},     {94, "Celeste Depth"},
    {95, "Phaser Depth"},   {96, "Data Inc"},         {97, "Data Dec"},        {98, "NRPN (LSB)"},
    {99, "NRPN (MSB)"},     {100, "RPN (LSB)"},       {101, "RPN (MSB)"},
};

} // namespace

std::string midiControllerName (unsigned number)
{
	for (const auto& entry : kNames)
		if (entry.number == number)
			return entry.name;
	return "CC " + std::to_string (number);
}

} // namespace zek::gui
