#pragma once
// The variable a 2D result family shows after it loaded: the default-variable procedure of
// the load hub, one row per family and sub-kind. A family that comes later adds its row
// (and, where its planes need more than the shown values, its binding step).
#include <string>

class CORVA_GUIView;
class CGLStructuredMeshPlane;
class CWHFieldSet;

struct ResultFamilyRow {
    int family;
    int subKinds[4];  // the sub-kinds the row serves; 0 ends the list
    const wchar_t* defaultVariable;
    // A chosen variable missing from the data may be the component of the chosen vector.
    bool vectorFallback;
    // Binds the plane's other arrays (heights, vectors, depths); may be null.
    void (*bindPlane)(CGLStructuredMeshPlane& plane, CWHFieldSet& fields);
    // The field whose time titles the scene; null: the field shown.
    const wchar_t* timeField;
    // A step of the view between the default variable and the title; may be null.
    void (*afterDefault)(CORVA_GUIView& view) = nullptr;
    // An input of the case shown gives way to the default: the results hold no value of it,
    // and a history's frames would play under the input's time 0.
    bool inputGivesWay = false;
    // The variable tree's groups (CFFOrva2d_eem::DataTreeGroupIndex; -1: none) that list
    // the values the family's frames change. A history shows only those: any other
    // variable shown gives way to the default, which the frames then play.
    int ownGroups[2] = {-1, -1};
};

// The row of a family and sub-kind, or null.
const ResultFamilyRow* FindResultFamilyRow(int family, int subKind);

// Chooses the shown variable (the family's default when none is chosen or the chosen one
// is missing), binds the current plane's arrays and writes the titles and the current time.
void ShowFamilyVariable(CORVA_GUIView& view, const ResultFamilyRow& row);
