#pragma once
// What a sheep needs of a contestant it chases and knocks over. The contestant, in the layer
// above the world, implements it, so the sheep need not know it.

class SheepTarget {
public:
    virtual ~SheepTarget() = default;
    // Touched by a sheep and not yet out of every detection sphere: not chased or knocked over.
    virtual bool GetIsTouchBySheep() const = 0;
    virtual void SetIsTouchBySheep(bool touched) = 0;
    virtual void Fall() = 0;
    // Throws the basket's items out as loose food; called right after Fall.
    virtual void FallFoods() = 0;
};
