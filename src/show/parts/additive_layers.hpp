#pragma once
// Full-screen layers that add a turning, wandering window of a texture onto
// the picture (blend ONE, ONE) in a grey that follows a recorded controller.
namespace quill::show {

void szinesforgoPart();   // "szines01.jpg", recordings "mu1"/"mu", integrator "szinesforgo"
void szinesforgo2Part();  // "moire02.jpg", recordings "chi1"/"chi", integrator "szinesforgo2"

}  // namespace quill::show
