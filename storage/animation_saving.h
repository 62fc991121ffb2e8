#pragma once
// The one animation writer of the program: the requester's saving page and the quick save
// (Ctrl+S) both write the current layer through it.

class Application;

// Commits the work sheet, then writes the current layer as a version-949 animation file to a
// program path, through a temporary file that replaces the target only when it is complete.
// False when anything failed: the file that was there is then untouched, and so is the
// document (its file name included); `reason`, when given, receives why in the animator's words.
bool saveAnimationFile(Application& app, const char* path, const char** reason = nullptr);
