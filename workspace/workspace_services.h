#pragma once
// The workspace's start: it hands the Application below it the desk's panels and full screens,
// which the Application calls without naming the workspace's classes.

// Called once at start-up, before the Application is made.
void connectWorkspace();
