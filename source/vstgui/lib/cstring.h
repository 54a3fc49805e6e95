// Text handed to the toolkit, always UTF-8.
#pragma once

#include <string>

namespace VSTGUI {

class UTF8String
{
public:
	UTF8String () = default;
	UTF8String (const char* text) : str (text ? text : "") {}
	UTF8String (std::string text) : str (std::move (text)) {}

	const std::string& getString () const noexcept { return str; }
	const char* data () const noexcept { return str.data (); }
	std::size_t length () const noexcept { return str.size (); }
	bool empty () const noexcept { return str.empty (); }
	operator const std::string& () const noexcept { return str; }

	bool operator== (const UTF8String& other) const noexcept { return str == other.str; }
	bool operator!= (const UTF8String& other) const noexcept { return str != other.str; }

private:
	std::string str;
};

} // namespace VSTGUI
