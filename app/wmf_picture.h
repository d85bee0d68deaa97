// Windows metafiles (the optional Start.wmf of the start page) drawn with
// libwmf into an image.
#pragma once

#include <QImage>
#include <QSize>
#include <string>

// Draws the metafile held in `bytes` at its own size (at 96 dpi), scaled down
// to fit `box` when it is larger, keeping its proportions. A null image when
// the bytes are not a metafile libwmf can play.
QImage RenderWmf(const std::string& bytes, QSize box);

// Reads and draws the file (path resolved without regard to case); a null
// image when it is missing or cannot be drawn.
QImage RenderWmfFile(const std::string& path, QSize box);
