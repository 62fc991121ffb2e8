#pragma once
// The configuration file's side of the Application's settings, which the Application reaches
// through its file services.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/application.h"

// Reads configuration bytes of any layout into the Application's settings, with the projects
// root file beside them as the layout asks; Refused for bytes that are not a configuration.
Application::ConfigStatus readConfigInto(Application& app, const uint8_t* data, size_t size);
// The settings as the file keeps them.
std::vector<uint8_t> configBytesOf(const Application& app);
