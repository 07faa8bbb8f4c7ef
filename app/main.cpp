// Placeholder entry point; the real one (flags, headless and windowed runs) comes with the game.
int main() { return 0; }
