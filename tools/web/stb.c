/* The stb implementations the game uses. The desktop build takes them from Debian's libstb;
   for the browser they are compiled from Debian's headers into a library of their own. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
