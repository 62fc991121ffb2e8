// The platform's global services, defined together so that they are built in this order
// before the program starts (and destroyed in the reverse order when it ends): the file
// system, the screen, the sound device and the ticker. The Application is made afterwards by
// the entry function.

#include "platform/file_system.h"
#include "platform/screen.h"
#include "platform/sound_device.h"
#include "platform/ticker.h"

FileSystem g_fileSystem;
Screen g_screen;
SoundDevice g_soundDevice;
Ticker g_ticker;
