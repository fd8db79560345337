#include <string>
#include <vector>

#include "app/Dispatch.h"

int main(int argc, char** argv) { return app::Dispatch(std::vector<std::string>(argv + 1, argv + argc)); }
