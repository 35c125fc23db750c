/*
 * Program entry that passes the command line on to BridgeMain.
 */
#include "bridge32/BridgeMain.h"

int main(int argc, char** argv)
{
    return BridgeMain(argc, argv);
}
