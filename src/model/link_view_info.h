#pragma once
// Layout of the link window's list: display style, thumbnail size and the gaps between
// thumbnails. The style values are the ones stored in the settings file (3 = report).

enum TViewStyle : int { vsIcon = 0, vsSmallIcon = 1, vsList = 2, vsReport = 3 };

class TLinkViewInfo
{
public:
    TLinkViewInfo();
    virtual ~TLinkViewInfo() = default;
    TLinkViewInfo(const TLinkViewInfo &) = default;
    TLinkViewInfo &operator=(const TLinkViewInfo &) = default;

    virtual void Assign(const TLinkViewInfo &source);

    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle value) { FViewStyle = value; }
    int ThumbnailWidth() const { return FThumbnailWidth; }
    void SetThumbnailWidth(int value) { FThumbnailWidth = value; }
    int ThumbnailHeight() const { return FThumbnailHeight; }
    void SetThumbnailHeight(int value) { FThumbnailHeight = value; }
    int WidthBlank() const { return FWidthBlank; }
    void SetWidthBlank(int value) { FWidthBlank = value; }
    int HeightBlank() const { return FHeightBlank; }
    void SetHeightBlank(int value) { FHeightBlank = value; }

private:
    TViewStyle FViewStyle;
    int FThumbnailWidth;
    int FThumbnailHeight;
    int FWidthBlank;
    int FHeightBlank;
};
