// A program made of one layer and those below it, which the build links to show that the layer needs nothing above.
int main() {
    return 0;
}
