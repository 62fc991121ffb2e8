#include "app/application.h"

void Application::updateDrawingTool() {}
