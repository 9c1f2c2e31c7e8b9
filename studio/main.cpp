#include "studio/studio_app.h"

// The program takes no arguments: whatever is given, the window opens.
int main(int argc, char** argv) { return drelvo::platform::AfxWinMain(argc, argv); }
