/*
 * Supplies document tests with small TIFF and empty files, the program's image list and titled
 * resubmissions. WriteTiff and WriteEmptyFile check with ASSERT, which ends only the helper, so
 * the calling test runs on after a failure unless it looks for one. HintRecorder keeps hints in
 * order of arrival for the header's Count.
 */
#include "tests/documents/DocumentTestSupport.h"

#include "ui/CApplicationImageList.h"

#include <QFile>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <vector>

void WriteTiff(const QString& path, int frames)
{
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    ASSERT_NE(tiff, nullptr) << "libtiff cannot create " << path.toStdString();
    const uint32_t size = 8;
    std::vector<unsigned char> row(size * 3, 0xFF);
    for (int frame = 0; frame < frames; ++frame) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, size);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, size);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, size);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // Page numbers start at 0: three frames get 0, 1 and 2, each with the total 3.
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, frame, frames);
        for (uint32_t line = 0; line < size; ++line)
            TIFFWriteScanline(tiff, row.data(), line, 0);
        // Finishes this frame's directory, so the tags set next belong to a new frame.
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
}

void WriteEmptyFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

void EnsureApplicationImageList()
{
    // The static local runs the lambda on the first call only, so later calls neither load nor
    // publish a second list.
    static CApplicationImageList* list = [] {
        auto* images = new CApplicationImageList;
        images->LoadImages();
        SetApplicationImageList(images);
        return images;
    }();
    (void)list;
}

void HintRecorder::OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*hintObject*/)
{
    m_Hints << hint;
}

CWiedervorlage* NewTitledWiedervorlage(const CString& title)
{
    auto* resubmission = new CWiedervorlage;
    resubmission->SetBezeichnungText(title);
    return resubmission;
}
