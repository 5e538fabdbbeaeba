// One window shown in the miniature view: its picture and the sizes it is drawn at, the
// rectangles it moves between, three animated levels (marking tint, search brightness,
// hover zoom), and the drawing of its picture, frames, shadow and label into the frame.
#pragma once

#include "DibBitmap.h"
#include "SettingsStore.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

class OcclusionMap;

struct ImageVariant
{
    DibBitmap* source;
    DibBitmap* scaled; // made on first use; null until then
    bool owned;        // the scaled bitmap belongs to the item
    int width;
    int height;
};

// An animated value: current, and the start and target of the running animation.
struct AnimatedLevel
{
    double current = 1.0;
    double start = 1.0;
    double target = 1.0;
};

class MiniatureItem
{
public:
    bool hasFrameColour = false;
    int frameColour[3] = {0, 0, 0};
    int monitor = -1;
    int group;
    int label = -1;
    bool marked = false;
    AnimatedLevel tint;       // 1.0 none, 0.75 marked
    AnimatedLevel brightness; // 1.0 normal, 0.5 dimmed by the search
    AnimatedLevel zoom;       // 1.0 normal, 0.5 hovered
    POINT origin{0, 0};       // screen position of the window being painted
    std::wstring title;
    std::wstring className;
    DibBitmap* image = nullptr; // owned by the snapshot cache
    int imageZeroCount = 1000000000;
    int recaptureTries = 0;
    std::list<ImageVariant> variants;
    HWND window;
    RECT windowRect{};
    RECT layoutRect{};
    RECT current{};
    RECT start{};
    RECT target{};
    RECT hiddenRect{};
    RECT collapseRect{};
    RECT groupRect{};
    RECT allRect{};
    int shellKind = 3;

    // Takes the picture from the snapshot cache, capturing it when takePicture is set.
    MiniatureItem(int group, bool takePicture, HWND window);
    // The same with the class name and title just read (as ShellKind reads them).
    MiniatureItem(int group, bool takePicture, HWND window, const std::wstring& className,
                  const std::wstring& title);
    ~MiniatureItem();
    MiniatureItem(const MiniatureItem&) = delete;
    MiniatureItem& operator=(const MiniatureItem&) = delete;

    void StartFromCurrent();
    // current = start + t × (target - start), rectangles truncated.
    void Animate(double t);
    void SetMarked(bool mark);
    void TargetForFilter(int filter);
    void TargetForGroup(int filter);
    RECT ZoomRect(const RECT& bounds) const;
    void SetZoomTarget(const RECT& bounds);
    POINT Centre() const;
    bool HasImage() const;
    void ApplyWindowColors(const std::vector<WindowColor>& colours);

    // Takes a new picture unless it looks like a failed capture.
    void RefreshImage();
    void PrepareVariants();
    // The picture whose width is nearest to `width`, scaled on first use; null without one.
    DibBitmap* VariantFor(int width);

    void Draw(OcclusionMap& map, int owner, DibBitmap& buffer);
    void DrawShadow(OcclusionMap& map, int owner, DibBitmap& buffer, int width);
    void DrawLabel(DibBitmap& buffer, bool showClasses);

    // The zoom rectangle for a miniature resting at layoutRect of a window of realWidth ×
    // realHeight, inside the bounds.
    static RECT ZoomRectFor(const RECT& layoutRect, int realWidth, int realHeight,
                            const RECT& bounds, bool miniZoom);

private:
    void TakePicture(bool takePicture);
    void ReleaseVariants();
    // The digit label drawn into a small picture of the buffer's depth, made again when the
    // digit or the depth changes, so that it can be drawn through the occlusion map.
    const DibBitmap* LabelPicture(int bitsPerPixel);
    void DrawDigitLabel(OcclusionMap& map, int owner, DibBitmap& buffer, int x0, int y1);

    std::unique_ptr<DibBitmap> labelPicture_;
    int labelPictureDigit_ = -1;
    // The item's rectangle relative to the origin, when it is to be drawn at all.
    bool DrawRect(const DibBitmap& buffer, int& x0, int& y0, int& x1, int& y1) const;
};
