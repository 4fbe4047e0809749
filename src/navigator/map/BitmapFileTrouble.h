#pragma once
// What became of a bitmap file read by parts (TiledBitmap) after it came
// in: it is shorter than it was, so its rows past the new end show black;
// or it was written to since, so what is shown may mix old and new.

namespace map {

enum class BitmapFileTrouble { CutOff, Changed };

} // namespace map
