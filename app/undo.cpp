#include "app/application.h"

void Application::pushUndo(int32_t, int32_t, bool, bool) {}
void Application::snapshotForUndo() {}
void Application::pushRedo(int32_t, int32_t, bool) {}
void Application::clearUndoHistory() {}
void Application::undo() {}
void Application::redo() {}
