#pragma once

#include "engine/object/Behaviour.h"

#include <string>
#include <vector>

// A component that writes "<object>.<callback>" into a shared journal for every callback it gets.
class Recorder : public engine::Behaviour
{
    ENGINE_TYPE(Recorder, engine::Behaviour)
public:
    static std::vector<std::string>& Journal();

    int counter = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }

    // Only these callbacks are written; empty means all.
    static std::vector<std::string>& Filter();

private:
    void Note(const char* callback);
};
