#pragma once
// Drawing one sheet from the features that reach onto it: land use and
// water, buildings (street sheets), waterways, borders, railways, roads by
// class with their casings, then the names, which do not overlap: places
// by importance, road numbers, street names along their streets (street
// sheets). Calm colours with the roads dominant; "© OpenStreetMap
// contributors" in the bottom-right corner, as the data's licence asks.
//
// A position of the sheet is where the corner file's frame puts it
// (mapwriting::sheetPixel): a place's dot and a road's line are centred
// on their nodes' pixels.

#include "GshhgSea.h"
#include "MapFeatures.h"

#include <QImage>
#include <QList>
#include <QRgb>

namespace mapsheets {

enum class SheetKind {
    Street, // about 5 m a pixel: every road, paths, buildings, street names
    Region, // about 50 m a pixel: main roads, towns and villages
};

struct SheetDrawing {
    QImage picture; // QImage::Format_Indexed8, the sheet's size
    QString title;  // the largest place on the sheet; empty when there is none
};

// The colours the drawing is made of, for the sheet's palette.
QList<QRgb> sheetColours();
// The colour a feature's line or area is filled with (a place: its dot).
QRgb fillColour(FeatureKind kind);

// Draws the sheet; features are indexes into map.features, in any order.
// The sea comes from the extract's coastlines; from sea (when given)
// where the extract has none.
SheetDrawing drawSheet(const MapFeatures& map, const std::vector<std::uint32_t>& features,
                       const mapwriting::Sheet& sheet, SheetKind kind, const SeaMask* sea = nullptr);

} // namespace mapsheets
