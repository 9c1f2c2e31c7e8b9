#include "app/Drelvo.h"

// The program takes no arguments: whatever is given, the dialog opens.
int main(int argc, char** argv) { return drelvo::platform::AfxWinMain(argc, argv); }
