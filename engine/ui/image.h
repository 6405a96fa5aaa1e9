#pragma once

#include <string>
#include <string_view>
#include <vector>

// Image expressions. Wherever an image is named, an expression may stand:
//
//     expression = layer { "^" layer }            later layers are drawn over earlier ones
//     layer      = file name | function "(" arguments between commas ")"
//
// Layers are stretched to the size of the largest, except those that `at` places.
namespace ostwyn::image {

std::string overlay(std::string_view base, std::string_view top);
/// "at(x,y,image)": a layer that keeps its size and lies at this pixel offset from the top left corner.
std::string at(int x, int y, std::string_view image);
/// "lower(percent,image)": only the lowest rows; the rest is transparent.
std::string lower(int percent, std::string_view image);
/// "mirror(image)": left and right exchanged.
std::string mirror(std::string_view image);
/// "turn(degrees,image)": counterclockwise by a multiple of 90 degrees.
std::string turn(int degrees, std::string_view image);
/// "clear(red,green,blue,image)": pixels of that colour become transparent.
std::string clear(int red, int green, int blue, std::string_view image);
/// "cube(top,left,right)": a block as an inventory shows it.
std::string cube(std::string_view top, std::string_view left, std::string_view right);

/// The file names that an expression draws on.
std::vector<std::string> files(std::string_view expression);

}  // namespace ostwyn::image
