#include <cstdio>

int main()
{
    std::fprintf(stderr, "VantorSetup: not built yet\n");
    return 1;
}
