/*
 * Hands the command line to the registered test.
 */
#include "testing.h"

int main(int argc, char **argv)
{
    return runRegisteredTest(argc, argv);
}
