/*
 * Keeps the one installed picture loader, null until SetPictureLoader is called.
 */
#include "render/picture_loader.h"

namespace {
IPictureLoader* g_pictureLoader = nullptr;
}

IPictureLoader* GetPictureLoader() { return g_pictureLoader; }
void SetPictureLoader(IPictureLoader* loader) { g_pictureLoader = loader; }
