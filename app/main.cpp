/*
 * Starts up, loops only on success, and shuts down either way.
 */
#include <windows.h>

#include "app/lifecycle.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (StartUp()) RunProgram();
  ShutDown();
  return 0;
}
