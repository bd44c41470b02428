#include "show/demo.hpp"

int main() { quill::show::showMain(); }
