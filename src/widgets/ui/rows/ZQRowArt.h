#pragma once
// The pictures the form and section rows name ("choose", "pitchon", "check", the star
// images, "enter2"), drawn at the sizes the rows lay them out for and registered with the
// image store once per process. A real picture of the same name wins.
namespace zq {

void registerRowArt();

}  // namespace zq
