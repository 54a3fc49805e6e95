// The one translation unit that compiles the stb libraries' code.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
// File names are UTF-8 on Windows too.
#define STBIW_WINDOWS_UTF8
#include <stb_image_write.h>
