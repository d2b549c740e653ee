#pragma once
// Drawing steps of the scene whose objects have classes of their own: the axes, the shapes
// and scatter points, the sandbags and the terrain grid with the background image. The
// renderer runs them at their fixed places in its draw order through this interface, which
// the classes of those objects implement; with none installed those steps draw nothing,
// as for objects that do not exist.
class CGLGlyphDevice;

class IGLSceneParts {
public:
    virtual ~IGLSceneParts() = default;
    virtual bool HasAxes() const = 0;
    virtual void DrawAxes3D() = 0;
    virtual void DrawAxes2D() = 0;
    // After a mesh is fitted: new axes bound to the device, labels for 100 ticks.
    virtual void RebuildAxes(CGLGlyphDevice* device) = 0;
    virtual bool HasShapes() const = 0;
    virtual void DrawShapes() = 0;
    virtual void DrawScatterPoints() = 0;
    virtual bool HasSandbags() const = 0;
    virtual void DrawSandbags() = 0;
    virtual void DrawTerrainGrid(int imageMapping) = 0;
};
