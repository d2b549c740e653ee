#pragma once
// The printed page of the main view: the scene drawn again at the view's pixel size, read
// back and stretched onto the page (playback/page_picture_layout.h).
class CORVA_GUIView;
class wxDC;

// Draws page `page` (there is only one) onto `dc`, whose logical size is the page in
// printer pixels. With nothing loaded the page stays blank. Always true: a page that
// could not be drawn is left blank rather than failing the print.
bool PrintViewPage(CORVA_GUIView& view, wxDC& dc, int page);

// Installs PrintViewPage as the view's page printer.
void InstallViewPagePrinting();
