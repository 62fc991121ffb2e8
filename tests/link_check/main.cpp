// The program of a layer's link check: it does nothing, and is only linked, with every object of
// one layer's library and what that library names below it. A call from that layer into a layer
// above it then has no definition, and the link fails.

int main() { return 0; }
