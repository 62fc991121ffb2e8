// Lumivane: a drawing desk for hand-drawn animation.

#include <string>

#include "app/application.h"
#include "app/startup.h"
#include "platform/file_system.h"
#include "platform/host/close_signals.h"
#include "platform/host/image_library.h"
#include "platform/host/input_wait.h"
#include "platform/host/paths.h"
#include "platform/host/replacing_file.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound_device.h"
#include "storage/storage_services.h"
#include "workspace/workspace_services.h"

int main(int argc, char** argv) {
    // The session's request to end the program is heard from the first line on, so that a
    // request at any moment of the start ends it as it would end the running desk.
    host::watchCloseSignals();
    // The platform singletons are built before main, in their order, by platform/singletons.cpp;
    // the Application comes last.
    host::initDrives();
    // A save that meets the file-size limit fails and says so; the program goes on.
    host::failWritesPastSizeLimit();
    // The layers below reach the desk's panels and screens and the files through the services
    // of the layers above them.
    connectWorkspace();
    connectStorage();
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    StartupContext context{&host::linuxSystem(), &g_screen, &g_soundDevice,
                           createApplication(&g_fileSystem)};
    context.input = &pumpInput();
    context.pumpEvents = pumpSdlEvents;
    context.inputWaiting = inputWaiting;
    context.waitForInput = [](uint32_t milliseconds) {
        // An event the pump held back for its next pass is input that no descriptor shows.
        if (!pumpHoldsEvent()) host::waitForInput(milliseconds);
    };
    context.installKeyboardHook = installKeyboardHook;
    context.removeKeyboardHook = removeKeyboardHook;
    const int code = runProgram(context, commandLine.c_str());
    // A start that ended before the Application was taken over (another instance runs, or a
    // failure before init) leaves it here.
    delete context.app;
    // The image library, started by the first picture read or written, ends once here.
    host::stopImageLibrary();
    return code;
}
