#include "window/display_app.h"

int main(int argc, char** argv) { return ledboard::DisplayApp().Run(argc, argv); }
