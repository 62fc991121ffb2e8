#include "app/application.h"

void Application::runCommand(int, int32_t) {
    // The command table and its dispatcher are filled in with the commands.
}
