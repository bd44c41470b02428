/*
 * Starts the show once the standard descriptors are open.
 */
#include "show/demo.hpp"
#include "util/standard_descriptors.hpp"

int main() {
  quill::openStandardDescriptors();
  quill::show::showMain();
}
