// placeholder until the program is written
int main() { return 0; }
