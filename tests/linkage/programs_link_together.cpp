// Nothing to run: the test is that this binary links (see CMakeLists.txt).
int main() {
    return 0;
}
