#include "app/application.h"

// Every command id, from whatever input, ends here. Commands whose condition fails do
// nothing; ids without a command do nothing.
void Application::runCommand(int id, int32_t option) {
    (void)option;
    switch (id) {
        case 37:  // Undo
            undo();
            break;
        case 38:  // Redo
            redo();
            break;
        default:
            break;
    }
}
