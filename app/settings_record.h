#pragma once
// The Application's settings as the record kept between runs (engine/kept_settings.h): what the
// configuration file writes, and what it read installed back.

#include "app/application.h"
#include "engine/kept_settings.h"

// The live settings: the menus with their places as set 0, the board area as set 0 too, the
// project, the display and the presets.
ConfigSettings keptSettingsOf(const Application& app);
// Puts a record's settings into the Application; the caller installs what they need afterwards
// (Application::applyConfig).
void installKeptSettings(Application& app, const ConfigSettings& settings);
