/*
 * Settles how a source's bands become colours, then warps them strip by strip into one QImage.
 * planColours runs first: it picks the bands, decides between palette, grey and red/green/blue and
 * finds the value ranges, and warpOnto uses that plan without checking it again. Each strip is a
 * GDAL dataset in memory, placed at its own latitude; its bytes are read straight into the
 * picture, while other numbers pass through a float buffer and are scaled to 0..255. Both
 * functions give a message in place of a result when they fail, and one failed strip gives up the
 * whole picture.
 */
#include "RasterWarp.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal.h>
#include <gdal_alg.h>
#include <gdalwarper.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>

namespace mapimport {

namespace {

// Rows warped at a time: GDAL's own memory stays that of a strip.
constexpr int StripRows = 256;
// How far GDAL's interpolated transform may stray from the exact one, in
// pixels of the bitmap.
constexpr double ApproximationPixels = 0.125;
constexpr int PaletteEntries = 256;
constexpr unsigned char White = 255;

// Entry v is grey level v, so a grey picture's bytes are stored as they are and index 255 shows as
// white.
QList<QRgb> greyRamp()
{
    QList<QRgb> ramp;
    for (int v = 0; v < PaletteEntries; ++v)
        ramp.append(qRgb(v, v, v));
    return ramp;
}

// One strip's GDAL objects, released in the right order whatever happens.
struct Strip {
    // The fields stand in the order warpOnto fills them; when a step fails it returns at once and
    // the later ones are still null.
    GDALDatasetH target = nullptr;
    void* transformer = nullptr;
    void* approximation = nullptr;
    GDALWarpOptions* options = nullptr;
    GDALWarpOperationH operation = nullptr;
    ~Strip()
    {
        // Users go before what they use: the operation works through the approximation, and the
        // approximation calls the transformer, which it does not own. GDAL gives the operation its
        // own copy of the options, so these are released here as well.
        if (operation)
            GDALDestroyWarpOperation(operation);
        if (options)
            GDALDestroyWarpOptions(options);
        if (approximation)
            GDALDestroyApproxTransformer(approximation);
        if (transformer)
            GDALDestroyGenImgProjTransformer(transformer);
        if (target)
            GDALClose(target);
    }
};

} // namespace

// The first rule that fits picks the bands: those asked for, a full set of red, green and blue,
// the first three, or the first one as grey. The palette and the data types are looked at only
// afterwards, so they count for bands asked for by number too.
std::variant<ColourPlan, QString> planColours(const GdalSource& source, const std::vector<int>& bands)
{
    GDALDatasetH ds = source.dataset();
    const int count = GDALGetRasterCount(ds);
    ColourPlan plan;
    std::vector<int> colourBands, red, green, blue;
    for (int b = 1; b <= count; ++b) {
        switch (GDALGetRasterColorInterpretation(GDALGetRasterBand(ds, b))) {
        // The continue goes on with the loop, so an alpha band never gets into colourBands. If
        // there are several, the last one is kept.
        case GCI_AlphaBand:
            plan.alphaBand = b;
            continue;
        case GCI_RedBand:
            red.push_back(b);
            break;
        case GCI_GreenBand:
            green.push_back(b);
            break;
        case GCI_BlueBand:
            blue.push_back(b);
            break;
        default:
            break;
        }
        colourBands.push_back(b);
    }
    if (!bands.empty()) {
        // Every number is checked before the plan takes it, because warpOnto hands plan.bands to
        // GDAL as they are. Repeated bands such as 1,1,1 are accepted.
        for (int b : bands)
            if (b < 1 || b > count)
                return QStringLiteral("the source has bands 1 to %1, not %2").arg(count).arg(b);
        if (bands.size() != 1 && bands.size() != 3)
            return QStringLiteral("give one band (grey) or three (red, green, blue)");
        plan.bands = bands;
        plan.kind = bands.size() == 1 ? ColourPlan::Kind::Grey : ColourPlan::Kind::Rgb;
    } else if (!red.empty() && !green.empty() && !blue.empty()) {
        plan.kind = ColourPlan::Kind::Rgb;
        // The colours decide, not the order in the source: bands stored as blue, green, red give
        // {3, 2, 1}.
        plan.bands = {red.front(), green.front(), blue.front()};
    } else if (colourBands.size() >= 3) {
        plan.kind = ColourPlan::Kind::Rgb;
        // Without a full set of colours the first three bands that are not alpha are taken. With
        // five bands of which the fourth is alpha, colourBands is 1, 2, 3, 5: the plan shows 1, 2,
        // 3 and the note says so.
        plan.bands = {colourBands[0], colourBands[1], colourBands[2]};
        if (colourBands.size() > 3)
            plan.note =
                QStringLiteral("the source has %1 bands without colours: bands %2, %3, %4 are shown as "
                               "red, green, blue (--bands chooses others)")
                    .arg(colourBands.size())
                    .arg(plan.bands[0])
                    .arg(plan.bands[1])
                    .arg(plan.bands[2]);
    } else if (!colourBands.empty()) {
        plan.kind = ColourPlan::Kind::Grey;
        // One or two bands are left here; the second of two is not shown.
        plan.bands = {colourBands.front()};
    } else {
        return QStringLiteral("the source has only an alpha band: no picture to show");
    }

    if (plan.kind == ColourPlan::Kind::Grey) {
        GDALRasterBandH band = GDALGetRasterBand(ds, plan.bands.front());
        GDALColorTableH table = GDALGetRasterColorTable(band);
        // Only bytes can serve as indices of an Indexed8 picture. A colour table on a wider type
        // is passed over, and that band is stretched as numbers below.
        if (table && GDALGetRasterColorInterpretation(band) == GCI_PaletteIndex &&
            GDALGetRasterDataType(band) == GDT_Byte) {
            plan.kind = ColourPlan::Kind::Palette;
            // A byte cannot reach an entry beyond 255, and a Qt colour table holds no more than
            // 256.
            const int entries = std::min(GDALGetColorEntryCount(table), PaletteEntries);
            for (int i = 0; i < entries; ++i) {
                GDALColorEntry c;
                GDALGetColorEntryAsRGB(table, i, &c);
                plan.palette.append(qRgb(c.c1, c.c2, c.c3));
            }
            return plan;
        }
    }
    for (int b : plan.bands) {
        GDALRasterBandH band = GDALGetRasterBand(ds, b);
        if (GDALGetRasterDataType(band) == GDT_Byte)
            continue;
        // A single band that is not bytes stretches them all, since a strip has one data type. Of
        // a byte band and two 16-bit bands, the byte band gets a range too, which keeps ranges in
        // step with bands.
        plan.stretched = true;
    }
    if (plan.stretched) {
        for (int b : plan.bands) {
            double range[2] = {0, 0};
            // TRUE lets GDAL take the range from an overview or a sample, which is quicker on a
            // large source. Single values may then lie outside it, so warpOnto clamps.
            if (GDALComputeRasterMinMax(GDALGetRasterBand(ds, b), TRUE, range) != CE_None)
                return QStringLiteral("band %1 holds no values").arg(b);
            plan.ranges.emplace_back(range[0], range[1]);
        }
        // An earlier note about the choice of bands is kept rather than replaced. The note made
        // here quotes the range of the first band only.
        if (plan.note.isEmpty())
            plan.note = QStringLiteral("the source holds numbers, not colours: shown as grey from %1 (black) "
                                       "to %2 (white)")
                            .arg(plan.ranges.front().first)
                            .arg(plan.ranges.front().second);
    }
    return plan;
}

// The plan has to come from planColours for the same source: its band numbers are used unchecked,
// and a stretched plan needs one range for each band. GDAL's objects live for one strip, the
// picture and the messages for the whole call.
std::variant<QImage, QString> warpOnto(const GdalSource& source, const ColourPlan& plan,
                                       const map::MapEdges& frame, QSize size,
                                       const std::function<void(int rows)>& progress)
{
    const bool indexed = plan.kind != ColourPlan::Kind::Rgb;
    QImage picture(size, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    // A QImage is also null for an empty size, so the divisions by width and height below never
    // meet a zero.
    if (picture.isNull())
        return QStringLiteral("no memory for a picture of %1 x %2 pixels")
            .arg(size.width())
            .arg(size.height());
    if (indexed)
        picture.setColorTable(plan.kind == ColourPlan::Kind::Palette ? plan.palette : greyRamp());

    const int bandCount = int(plan.bands.size());
    const GDALDataType type = plan.stretched ? GDT_Float32 : GDT_Byte;
    const double degreesPerColumn = (frame.right - frame.left) / size.width();
    const double degreesPerRow = (frame.top - frame.bottom) / size.height();
    const QByteArray wkt = wgs84Wkt().toUtf8();
    std::vector<float> numbers;

    GdalMessages messages;
    for (int top = 0; top < size.height(); top += StripRows) {
        // The last strip may be shorter: 600 rows are warped as 256, 256 and 88.
        const int rows = std::min(StripRows, size.height() - top);
        Strip s;
        s.target = GDALCreate(GDALGetDriverByName("MEM"), "", size.width(), rows, bandCount, type, nullptr);
        if (!s.target)
            return QStringLiteral("GDAL cannot make a strip of %1 x %2 pixels: %3")
                .arg(size.width())
                .arg(rows)
                .arg(messages.failures());
        // The strip's own top-left corner and steps. With 0.001 degrees a row, the second strip
        // starts 0.256 degrees below frame.top; the row step is negative because rows run south.
        double transform[6] = {frame.left, degreesPerColumn, 0, frame.top - top * degreesPerRow,
                               0,          -degreesPerRow};
        GDALSetGeoTransform(s.target, transform);
        GDALSetProjection(s.target, wkt.constData());

        char** transformerOptions = nullptr;
        // CSLAddString copies the text and may move the list, so the temporary UTF-8 bytes may go
        // but the returned pointer must be kept.
        for (const QString& option : source.transformerOptions())
            transformerOptions = CSLAddString(transformerOptions, option.toUtf8().constData());
        s.transformer = GDALCreateGenImgProjTransformer2(source.dataset(), s.target, transformerOptions);
        CSLDestroy(transformerOptions);
        if (!s.transformer)
            return QStringLiteral("GDAL cannot transform the source: %1").arg(messages.failures());
        s.approximation =
            GDALCreateApproxTransformer(GDALGenImgProjTransform, s.transformer, ApproximationPixels);

        s.options = GDALCreateWarpOptions();
        s.options->hSrcDS = source.dataset();
        s.options->hDstDS = s.target;
        s.options->nBandCount = bandCount;
        // The arrays hung on the options come from CPLMalloc because GDALDestroyWarpOptions frees
        // them with GDAL's own allocator; new or a vector's memory would break there.
        s.options->panSrcBands = static_cast<int*>(CPLMalloc(sizeof(int) * bandCount));
        s.options->panDstBands = static_cast<int*>(CPLMalloc(sizeof(int) * bandCount));
        for (int i = 0; i < bandCount; ++i) {
            // Strip band i + 1 takes the plan's band i: a plan of {4, 3, 2} puts source band 4
            // first, as red.
            s.options->panSrcBands[i] = plan.bands[i];
            s.options->panDstBands[i] = i + 1;
        }
        s.options->nSrcAlphaBand = plan.alphaBand;
        // Indices cannot be averaged: halfway between entries 3 and 7 lies entry 5, which may be
        // quite another colour.
        s.options->eResampleAlg =
            plan.kind == ColourPlan::Kind::Palette ? GRA_NearestNeighbour : GRA_Bilinear;
        s.options->eWorkingDataType = type;
        s.options->pfnTransformer = GDALApproxTransform;
        s.options->pTransformerArg = s.approximation;
        // Source cells without data are left out of the blend and their
        // place keeps the initial value: white, or no number (NaN).
        bool anyNoData = false;
        s.options->padfSrcNoDataReal = static_cast<double*>(CPLMalloc(sizeof(double) * bandCount));
        for (int i = 0; i < bandCount; ++i) {
            int has = 0;
            s.options->padfSrcNoDataReal[i] =
                GDALGetRasterNoDataValue(GDALGetRasterBand(source.dataset(), plan.bands[i]), &has);
            anyNoData = anyNoData || has;
        }
        // GDAL leaves out cells of these values only while the array is set. It is dropped if no
        // band names such a value, and for a palette in any case.
        if (!anyNoData || plan.kind == ColourPlan::Kind::Palette) {
            CPLFree(s.options->padfSrcNoDataReal);
            s.options->padfSrcNoDataReal = nullptr;
        }
        // "NO_DATA" starts the strip from padfDstNoDataReal, so it works together with the NaN
        // values set just below. Bytes have no NaN and start as 255, white in grey and in each
        // colour channel.
        s.options->papszWarpOptions =
            CSLSetNameValue(s.options->papszWarpOptions, "INIT_DEST", plan.stretched ? "NO_DATA" : "255");
        if (plan.stretched) {
            s.options->padfDstNoDataReal = static_cast<double*>(CPLMalloc(sizeof(double) * bandCount));
            for (int i = 0; i < bandCount; ++i)
                s.options->padfDstNoDataReal[i] = std::nan("");
        }
        // Setting the same name again replaces the 255 from above. For a palette that would be an
        // index, and a short table may not reach it.
        if (plan.kind == ColourPlan::Kind::Palette)
            s.options->papszWarpOptions = CSLSetNameValue(s.options->papszWarpOptions, "INIT_DEST", "0");

        s.operation = GDALCreateWarpOperation(s.options);
        // Failures collected in messages count even if the warp itself returned CE_None, so a
        // partly read strip does not pass as a picture.
        if (!s.operation || GDALChunkAndWarpImage(s.operation, 0, 0, size.width(), rows) != CE_None ||
            messages.failed())
            return QStringLiteral("GDAL cannot read the source (a damaged or cut-off file?): %1")
                .arg(messages.failures());

        std::vector<int> bandMap(bandCount);
        for (int i = 0; i < bandCount; ++i)
            bandMap[i] = i + 1;
        CPLErr read = CE_None;
        if (!plan.stretched) {
            // GDAL writes the strip directly into the picture's rows, with the bands of a pixel
            // side by side. The line step is bytesPerLine because QImage pads its rows to four
            // bytes: 101 RGB pixels take 303 bytes in a row of 304.
            read = GDALDatasetRasterIO(s.target, GF_Read, 0, 0, size.width(), rows, picture.scanLine(top),
                                       size.width(), rows, GDT_Byte, bandCount, bandMap.data(), bandCount,
                                       picture.bytesPerLine(), 1);
        } else {
            // The buffer is kept between strips and only resized. The product is formed in size_t
            // so that it cannot overflow an int.
            numbers.resize(std::size_t(size.width()) * rows * bandCount);
            read = GDALDatasetRasterIO(s.target, GF_Read, 0, 0, size.width(), rows, numbers.data(),
                                       size.width(), rows, GDT_Float32, bandCount, bandMap.data(),
                                       int(sizeof(float)) * bandCount,
                                       int(sizeof(float)) * bandCount * size.width(), int(sizeof(float)));
            for (int y = 0; y < rows; ++y) {
                uchar* line = picture.scanLine(top + y);
                const float* from = numbers.data() + std::size_t(y) * size.width() * bandCount;
                for (int x = 0; x < size.width() * bandCount; ++x) {
                    // Samples are interleaved, so x % bandCount finds the band: with three bands,
                    // sample 7 belongs to the third pixel's green and uses ranges[1].
                    const auto& [low, high] = plan.ranges[x % bandCount];
                    const double v = from[x];
                    // With a range of 100 to 300, 150 gives 63.75 + 0.5, cut to 64. The clamp
                    // comes before the cast, as the highest value gives 255.5 and others may lie
                    // beyond the range. A band of one single value has no span to divide by and
                    // turns black.
                    line[x] = std::isnan(v) ? White
                              : high > low
                                  ? uchar(std::clamp((v - low) / (high - low) * 255 + 0.5, 0.0, 255.0))
                                  : 0;
                }
            }
        }
        // Covers both ways of reading; floats converted after a failed read are thrown away with
        // the picture.
        if (read != CE_None)
            return QStringLiteral("GDAL cannot read the warped strip: %1").arg(messages.failures());
        if (progress)
            progress(top + rows);
    }
    return picture;
}

} // namespace mapimport
