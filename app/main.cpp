#include "Drelvo.h"

int main(int argc, char** argv) { return drelvo::platform::AfxWinMain(argc, argv); }
