#pragma once
// Where the view's picture goes on a printed page: as large as fits, centred, keeping its
// aspect ratio.

struct PagePictureRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PagePictureRect&) const = default;
};

// A picture of `width` x `height` pixels on a page of `pageWidth` x `pageHeight` printer
// pixels: scaled by min(pageWidth / width, pageHeight / height), the products truncated,
// placed at half the page less half the picture. Empty when either size is not positive.
PagePictureRect PlacePictureOnPage(int width, int height, int pageWidth, int pageHeight);
