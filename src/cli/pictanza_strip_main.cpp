/*
 * Prints the command's usage line to standard output and returns 0.
 */
#include <cstdio>

int main()
{
    std::puts("usage: pictanza-strip [options] -o OUTPUT PICTURE...");
    return 0;
}
