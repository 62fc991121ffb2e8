#pragma once
// The storage layer's start: it hands its services to the layers below it, which call them
// without naming the storage layer's classes.

// The file window, the animation's save and the configuration file go to the Application; the
// WAVE header walk goes to the sound device. Called once at start-up, before the Application
// is made.
void connectStorage();
