#pragma once
// Turning a drawing made with cairo (without anti-aliasing, so in a few flat colours) into a
// colour-mapped picture, and looking at pictures as PNG contact sheets.

#include <cairo.h>

#include <filesystem>
#include <span>

#include "media/make/art.h"

namespace pelkin::make {

// Reads an ARGB32 surface into an indexed picture: one table entry per distinct colour, in
// order of first appearance (rows top to bottom); every pixel with alpha below 128 becomes the
// one fully transparent entry (0, 0, 0, 0), every other pixel is fully opaque. When `opaque` is
// true no transparent entry is made (transparent pixels become black). Throws if more than 256
// colours appear.
IndexedImage index_surface(cairo_surface_t* surface, bool opaque = false);

// Pads the table with unused entries up to `size` (the files state their table sizes).
void pad_palette(IndexedImage& image, std::size_t size, Rgba filler = {0, 0, 0, 255});

// A new ARGB32 surface of the picture (transparent pixels transparent).
cairo_surface_t* to_surface(const IndexedImage& image);

// Writes the pictures side by side, each magnified `scale` times, on a grey ground, as a PNG.
void write_contact_sheet(const std::filesystem::path& png, std::span<const IndexedImage> images,
                         int scale = 4, int per_row = 8);

}  // namespace pelkin::make
