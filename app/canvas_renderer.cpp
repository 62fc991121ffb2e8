#include "app/application.h"

void Application::drawBackground(int, int, int, int) {
    // The renderer of the canvas draws here.
}

void Application::renderCanvas(int, int, int, int) {}
