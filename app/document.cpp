#include "app/application.h"

void Application::commitFrame() { frameDirty = 0; }
void Application::makeOriginal(uint32_t) {}
int Application::rebuildThumbnail(uint32_t) { return 1; }
void Application::updateThumbnailRect(uint32_t, uint32_t, uint32_t, uint32_t) {}
bool Application::isCloneRun(uint32_t, uint32_t) const { return false; }
void Application::showFrame(uint32_t) {}
