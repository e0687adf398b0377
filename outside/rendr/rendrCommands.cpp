// Render commands: AddCommand queues them (or applies them at once when
// nothing waits), ExecuteCommand applies them at once, and Apply checks
// every field against the record's own length and the map before it changes
// anything.
#include <cstring>

#include "renderRecords.h"
#include "rendrEngine.h"
#include "win/winapi.h"

namespace rendr {

namespace {

// The bound keeps an unknown code from reading past the name table; such a code is named by its
// number.
std::string CodeName(uint32_t code) {
    return code < kNumRenderCommandCodes ? kRenderCommandNames[code] : "render command " + std::to_string(code);
}

std::string Hex32(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

}  // namespace

HRESULT RendrEngine::Refuse(uint32_t code, HRESULT answer, const std::string& why) const {
    DebugLine(CodeName(code) + " refused: " + why);
    return answer;
}

bool RendrEngine::PointToHex(int32_t x, int32_t y, HexRef& hex) const {
    int32_t c = -1, r = -1;
    if (!WorldToHex(x, y, c, r) || !hexWorld::IsOnMap(c, r)) return false;
    hex.column = c;
    hex.row = r;
    return true;
}

// Commands look a unit up after their checkOnly return, because a deploy still waiting in the
// queue may create it. An unknown unit is therefore refused when the command's turn comes, and for
// one that waited only the log shows it.
UnitState* RendrEngine::UnitFor(uint32_t code, uint32_t id, HRESULT& answer) {
    UnitState* u = m_scene.Find(id);
    if (!u) answer = Refuse(code, E_FAIL, "unknown unit " + Hex32(id));
    return u;
}

// Does not wait for the lock, so the caller is not held up by it. The answer covers the record's
// form, and its outcome too when it could be applied at once; result may be null.
void RendrEngine::AddCommand(HRESULT* result, const void* record, DWORD length, DWORD) {
    std::unique_lock<std::mutex> guard(m_lock, std::try_to_lock);
    HRESULT answer;
    if (!guard.owns_lock()) {
        answer = RENDER_BUSY;  // the map loader is swapping the map in: ask again
    } else if (!record || length < kRenderHeaderSize) {
        DebugLine("AddCommand refused: no record, or shorter than its 8-byte head");
        answer = E_INVALIDARG;
    } else if (length > kMaxRecordLength) {
        DebugLine("AddCommand refused: " + std::to_string(length) + " bytes is more than any record holds");
        answer = E_INVALIDARG;
    } else {
        answer = Enqueue(static_cast<const uint8_t*>(record), length);
    }
    if (result) *result = answer;
}

// Waits for the lock, unlike AddCommand, and has no answer to give, so a refusal shows only in the
// debug log. The caller must supply as many readable bytes as the command's code calls for, since
// no length comes with them.
void RendrEngine::ExecuteCommand(const void* record) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!record) {
        DebugLine("ExecuteCommand refused: no record");
        return;
    }
    const uint8_t* p = static_cast<const uint8_t*>(record);
    uint32_t code = renderBytes::GetU32(p);
    if (!IsRenderCommandCode(code)) {
        Refuse(code, E_INVALIDARG, "not a render command");
        return;
    }
    if (RenderCommandHasVariableLength(code)) {
        // Without a length the runs or the text could not be kept within the record.
        Refuse(code, E_INVALIDARG, "a record of variable length needs AddCommand, which takes its length");
        return;
    }
    // Animations and queued commands that are due by now take effect first. Commands still waiting
    // are overtaken, and immediate is set because a new animation would overwrite the running one
    // in m_anim.
    Advance(timeGetTime());
    Apply(p, RenderCommandSize(code), true, false, false);
}

// Checks the record, then resolves a pick, applies the record to an idle engine or stores it, in
// that order. RENDER_OK for a stored record says only that its form was good.
HRESULT RendrEngine::Enqueue(const uint8_t* record, uint32_t length) {
    RenderCommandHeader head{0, 0};
    ReadRenderHeader(record, length, head);
    const bool immediate = (head.flags & RDR_FLAG_IMMEDIATE) != 0;
    // The record's form first, so a bad one is answered now.
    HRESULT check = Apply(record, length, immediate, true, true);
    if (check != RENDER_OK) return check;
    if (head.code == RDR_USER_PICK) return Apply(record, length, immediate, false, true);  // the view as it is now
    // Advance comes first because it may end the last animation and empty the queue, which lets
    // this record run now. A record with the immediate flag also waits behind others; the flag
    // drops its animation, not its place.
    Advance(timeGetTime());
    if (m_anim.kind == AnimKind::None && m_queue.empty()) return Apply(record, length, immediate, false, true);
    if (m_queue.size() >= kMaxQueued) {
        // Full: finish the oldest work so the caller's retry finds room.
        FinishAnimation();
        // Emptying down to half, and not by a single record, spares the calls that follow the same
        // work. The record that met the full queue is not kept.
        while (m_queue.size() > kMaxQueued / 2) {
            std::vector<uint8_t> next = std::move(m_queue.front());
            m_queue.pop_front();
            Apply(next.data(), static_cast<uint32_t>(next.size()), true, false, true);
        }
        return RENDER_BUSY;
    }
    // A copy, so the caller's buffer may be reused once the call returns.
    m_queue.emplace_back(record, record + length);
    return RENDER_OK;
}

// Serves both passes: with checkOnly it stops once the fields are tested, otherwise it tests them
// again and carries the command out. immediate goes straight to the end state; viaQueue is false
// only from ExecuteCommand and matters only to the camera command.
HRESULT RendrEngine::Apply(const uint8_t* record, uint32_t length, bool immediate, bool checkOnly, bool viaQueue) {
    RenderCommandHeader head;
    if (!ReadRenderHeader(record, length, head)) {
        DebugLine("command refused: shorter than its 8-byte head");
        return E_INVALIDARG;
    }
    const uint32_t code = head.code;
    if (!IsRenderCommandCode(code)) return Refuse(code, E_INVALIDARG, "not a render command");
    // This must follow the code test and come before the readers: past it the record is known to
    // hold its fixed part. Text and highlight runs, which vary in length, are checked again by
    // their own readers.
    if (length < RenderCommandSize(code))
        return Refuse(code, E_INVALIDARG,
                      std::to_string(length) + " bytes, its record needs " + std::to_string(RenderCommandSize(code)));
    // With no movement steps nothing is animated. Without this line an attack would still play,
    // since its duration has a floor of 240 ms.
    if (!immediate && m_steps == 0) immediate = true;
    HRESULT answer = RENDER_OK;
    switch (code) {
    case RDR_NONE: return Refuse(code, E_INVALIDARG, "it asks for nothing");
    case RDR_SHOW_FIGHT:
    case RDR_MOVE_BACK:
    case RDR_BOX_MESSAGE: return Refuse(code, E_INVALIDARG, "handled by the program, never by the engine");
    case RDR_DEBUG_MESSAGE: {
        std::string_view text;
        if (!ReadDebugMessage(record, length, text)) return Refuse(code, E_INVALIDARG, "its text has no end");
        if (!checkOnly) DebugLine("message: " + std::string(text));
        return RENDER_OK;
    }
    case RDR_USER_PICK: {
        UserPickCommand pick;
        ReadUserPick(record, length, pick);
        if (!checkOnly) ResolvePick(pick.MouseX, pick.MouseY, pick.MouseAction);
        return RENDER_OK;
    }
    case RDR_DEPLOY: {
        DeployCommand d;
        ReadDeploy(record, length, d);
        HexRef hex;
        // Id 0 stands for no unit, as in the neighbours of RDR_MOVE, so it cannot name one.
        if (d.UnitID.GetFullId() == 0) return Refuse(code, E_INVALIDARG, "unit id 0");
        if (!PointToHex(d.X, d.Y, hex))
            return Refuse(code, E_INVALIDARG,
                          "point (" + std::to_string(d.X) + ", " + std::to_string(d.Y) + ") is off the map");
        if (d.Side < -1 || d.Side > 1) return Refuse(code, E_INVALIDARG, "side " + std::to_string(d.Side));
        if (checkOnly) return RENDER_OK;
        UnitState* u = m_scene.Find(d.UnitID.GetFullId());
        // A unit already known keeps its slot, its order and states such as damage and ammo; only
        // a new one counts against kMaxUnits.
        if (!u) {
            if (m_scene.units.size() >= kMaxUnits) return Refuse(code, E_FAIL, "no room for another unit");
            m_scene.units.push_back(UnitState{});
            u = &m_scene.units.back();
            u->id = d.UnitID.GetFullId();
            u->order = m_scene.nextOrder++;
        }
        if (m_anim.unit == u->id) FinishAnimation();
        // RDR_CHANGE_EQUIP later alters shownEquip alone, so equip keeps what the unit was
        // deployed with.
        u->equip = u->shownEquip = d.EquipID.GetFullId();
        u->side = d.Side;
        u->colour = NormalColour(d.Colour, d.Side);
        u->hex = hex;
        // An exited unit stays in the scene with this flag set; deploying it again brings it back.
        u->exiting = false;
        return RENDER_OK;
    }
    case RDR_PRELOAD:
        if (!checkOnly) {
            int x, y;
            ScreenToMap(0, 0, x, y);
            m_layer.Prepare(m_mesh, Style(), m_scene, x, y, kScreenWidth, kScreenHeight);
        }
        return RENDER_OK;
    case RDR_MOVE: {
        MoveSection m;
        ReadMoveSection(record, length, m);
        HexRef from, to;
        if (m.Section < 0 || m.LastSection < m.Section || m.LastSection > 255)
            return Refuse(code, E_INVALIDARG,
                          "section " + std::to_string(m.Section) + " of " + std::to_string(m.LastSection));
        if (!PointToHex(m.StartX, m.StartY, from) || !PointToHex(m.EndX, m.EndY, to))
            return Refuse(code, E_INVALIDARG, "a point of the section is off the map");
        if (m.StartBend < 1 || m.StartBend > 5 || m.EndBend < 1 || m.EndBend > 5)
            return Refuse(code, E_INVALIDARG, "bend class outside 1..5");
        if (checkOnly) return RENDER_OK;
        UnitState* u = UnitFor(code, m.UnitID.GetFullId(), answer);
        if (!u) return answer;
        for (uint32_t other : {m.SrcObUnitID.GetFullId(), m.DstObUnitID.GetFullId()})
            if (other && !m_scene.Find(other))
                DebugLine("RDR_MOVE: unit " + Hex32(other) + " beside the move is not known");
        // The rest of the path, for its trail: the sections queued behind.
        std::vector<HexRef> path = {from, to};
        // This record is no longer in m_queue, so the scan finds later sections only. With A to B
        // being applied and B to C and C to D waiting, path becomes A, B, C, D. The search runs to
        // the end of the queue, passing over other units.
        for (const std::vector<uint8_t>& next : m_queue) {
            MoveSection n;
            HexRef h;
            if (!ReadMoveSection(next.data(), static_cast<uint32_t>(next.size()), n) || n.UnitID.GetFullId() != u->id)
                continue;
            if (PointToHex(n.EndX, n.EndY, h)) path.push_back(h);
        }
        MoveUnit(*u, from, to, immediate, std::move(path));
        return RENDER_OK;
    }
    case RDR_UNIT_ATTACK_UNIT: {
        UnitAttackCommand c;
        ReadUnitAttack(record, length, c);
        if (c.AttackerID.GetFullId() == c.TargetID.GetFullId())
            return Refuse(code, E_INVALIDARG, "a unit attacks itself");
        if (checkOnly) return RENDER_OK;
        UnitState* a = UnitFor(code, c.AttackerID.GetFullId(), answer);
        if (!a) return answer;
        UnitState* t = UnitFor(code, c.TargetID.GetFullId(), answer);
        if (!t) return answer;
        // An attack alters no unit state here, so without its animation nothing is left to do;
        // damage comes in its own command.
        if (immediate) return RENDER_OK;
        Animation anim;
        anim.kind = AnimKind::Attack;
        anim.unit = a->id;
        anim.other = t->id;
        anim.from = a->hex;
        anim.to = t->hex;
        // 5 steps would give 100 ms and are raised to 240; 50 steps give 1000.
        anim.duration = std::max<DWORD>(StepDuration(20), 240);
        StartAnimation(anim);
        return RENDER_OK;
    }
    case RDR_CHANGE_EQUIP:
    case RDR_SET_VISIBLE_STATE:
    case RDR_SET_DAMAGE_STATE:
    case RDR_DESTROY:
    case RDR_SHOW_ENTRENCHMENT:
    case RDR_CHANGE_AMMO_STATE:
    case RDR_EXIT_UNIT: {
        UnitValueCommand v;
        ReadUnitValue(record, length, v);
        // Equipment takes any value, damage and exit edge 0 to 3, ammo 0 to 2 and the rest 0 or 1.
        // The exit limit matches the four directions in UnitDrawPlace.
        uint32_t limit = code == RDR_CHANGE_EQUIP                                ? 0xFFFFFFFFu
                         : code == RDR_SET_DAMAGE_STATE || code == RDR_EXIT_UNIT ? 3u
                         : code == RDR_CHANGE_AMMO_STATE                         ? 2u
                                                                                 : 1u;
        if (v.Value > limit) return Refuse(code, E_INVALIDARG, "value " + std::to_string(v.Value) + " is out of range");
        if (checkOnly) return RENDER_OK;
        UnitState* u = UnitFor(code, v.UnitID.GetFullId(), answer);
        if (!u) return answer;
        switch (code) {
        case RDR_CHANGE_EQUIP: u->shownEquip = v.Value; break;
        case RDR_SET_VISIBLE_STATE: u->visible = v.Value == 1; break;
        case RDR_SET_DAMAGE_STATE: u->damage = static_cast<uint8_t>(v.Value); break;
        case RDR_SHOW_ENTRENCHMENT: u->entrenched = v.Value == 1; break;
        case RDR_CHANGE_AMMO_STATE: u->ammo = static_cast<uint8_t>(v.Value); break;
        case RDR_DESTROY:
        case RDR_EXIT_UNIT: {
            // A unit that is hidden or has already left goes at once, with neither animation nor
            // blast effect; for one that is seen, FinishAnimation makes the same change at the
            // end.
            if (immediate || !u->visible || u->exiting) {
                if (code == RDR_DESTROY) {
                    m_scene.Remove(u->id);
                } else {
                    u->exiting = true;
                }
                break;
            }
            Animation a;
            a.kind = code == RDR_DESTROY ? AnimKind::Destroy : AnimKind::Exit;
            a.unit = u->id;
            a.from = a.to = u->hex;
            // For a destroy, 1 selects the longer effect in FinishAnimation; for an exit this is
            // the edge the unit leaves by.
            a.value = v.Value;
            a.duration = StepDuration(code == RDR_DESTROY ? 24 : 16);
            StartAnimation(a);
            break;
        }
        default: break;
        }
        return RENDER_OK;
    }
    case RDR_UNMOVE: {
        UnmoveCommand c;
        ReadUnmove(record, length, c);
        HexRef to;
        if (!PointToHex(c.X, c.Y, to)) return Refuse(code, E_INVALIDARG, "its point is off the map");
        if (checkOnly) return RENDER_OK;
        UnitState* u = UnitFor(code, c.UnitID.GetFullId(), answer);
        if (!u) return answer;
        // The way back starts from where the unit stands now. Its empty path replaces m_trail if
        // the move is animated, so the old trail goes.
        MoveUnit(*u, u->hex, to, immediate, {});
        return RENDER_OK;
    }
    case RDR_CAPTURED_HEX: {
        CapturedHexCommand c;
        ReadCapturedHex(record, length, c);
        HexRef hex;
        if (c.Country > 5) return Refuse(code, E_INVALIDARG, "country " + std::to_string(c.Country));
        if (!PointToHex(c.X, c.Y, hex)) return Refuse(code, E_INVALIDARG, "its point is off the map");
        if (checkOnly) return RENDER_OK;
        HexMarks& mk = m_scene.hexes[HexIndex(hex.column, hex.row)];
        mk.ownerCountry = static_cast<int8_t>(c.Country);
        mk.ownerColour = static_cast<int8_t>(NormalColour(c.Colour, -1));
        ++m_scene.marksVersion;
        return RENDER_OK;
    }
    case RDR_HIGHLIGHT_TERRAIN: return SetHighlight(record, length, checkOnly);
    case RDR_UNHIGHLIGHT_TERRAIN:
        if (!checkOnly) {
            for (HexMarks& h : m_scene.hexes) h.highlight = 0;
            m_scene.highlightShown = false;
            ++m_scene.marksVersion;
        }
        return RENDER_OK;
    case RDR_UNIT_OUT_OF_ACTIONS:
    case RDR_RESET_UNIT_ACTIONS:
    case RDR_REMOVE_UNIT:
    case RDR_PARADROP: {
        objectID_c id;
        ReadUnitOnly(record, length, id);
        if (checkOnly) return RENDER_OK;
        UnitState* u = UnitFor(code, id.GetFullId(), answer);
        if (!u) return answer;
        if (code == RDR_UNIT_OUT_OF_ACTIONS) u->spent = true;
        if (code == RDR_RESET_UNIT_ACTIONS) u->spent = false;
        if (code == RDR_REMOVE_UNIT) {
            // The animation may name this unit as its actor or its target, so it ends first.
            // Ending a destroy removes the unit itself, which is why the removal below goes by id
            // and not through u.
            if (m_anim.unit == u->id || m_anim.other == u->id) FinishAnimation();
            m_scene.Remove(id.GetFullId());
        }
        // The drop is only shown: the unit must have been deployed already and stands on its hex
        // throughout, so immediate leaves nothing to do.
        if (code == RDR_PARADROP && !immediate) {
            Animation a;
            a.kind = AnimKind::Paradrop;
            a.unit = u->id;
            a.from = a.to = u->hex;
            a.duration = StepDuration(30);
            StartAnimation(a);
        }
        return RENDER_OK;
    }
    case RDR_RESET_ALL_UNIT_ACTIONS:
        if (!checkOnly)
            for (UnitState& u : m_scene.units) u.spent = false;
        return RENDER_OK;
    case RDR_CENTER_CAMERA_ON_POINT: {
        int32_t x = 0, y = 0;
        HexRef hex;
        ReadCenterCamera(record, length, x, y);
        if (!PointToHex(x, y, hex)) return Refuse(code, E_INVALIDARG, "its point is off the map");
        if (checkOnly) return RENDER_OK;
        double mx, my;
        LatticeFor(m_zoom).WorldToPixel(x, y, mx, my);
        CentreOnMapPoint(mx, my, viaQueue && m_rendering);
        return RENDER_OK;
    }
    case RDR_TOGGLE_STRAT_MAP:
    case RDR_TOGGLE_VISIBILITY_SUPPRESSION:
    case RDR_SET_WEATHER_STATE:
    case RDR_TOGGLE_SHOW_LODS:
    case RDR_SET_NUM_MOVEMENT_STEPS: {
        uint32_t value = 0;
        ReadSetting(record, length, value);
        // The toggles take 0 or 1 and set that state instead of flipping it, so sending the same
        // value twice changes nothing more.
        uint32_t limit = code == RDR_SET_WEATHER_STATE ? 3u : code == RDR_SET_NUM_MOVEMENT_STEPS ? 1000u : 1u;
        if (value > limit) return Refuse(code, E_INVALIDARG, "value " + std::to_string(value) + " is out of range");
        if (checkOnly) return RENDER_OK;
        switch (code) {
        case RDR_TOGGLE_STRAT_MAP: m_strategic = value == 1; break;
        case RDR_TOGGLE_VISIBILITY_SUPPRESSION:
            // The camera's place is stored only on the change from 0 to 1; a repeated 1 would
            // otherwise replace the starting point that RDR_RESET_CAMERA_ROTATION returns to.
            if (value == 1 && !m_suppressed) {
                m_flyStartU = m_camU;
                m_flyStartV = m_camV;
            }
            m_suppressed = value == 1;
            break;
        case RDR_SET_WEATHER_STATE:
            if (m_sky != value) {
                m_sky = value;
                StyleChanged();
            }
            break;
        case RDR_TOGGLE_SHOW_LODS:
            if (m_lowDetail != (value == 1)) {
                m_lowDetail = value == 1;
                StyleChanged();
            }
            break;
        case RDR_SET_NUM_MOVEMENT_STEPS: m_steps = value; break;
        default: break;
        }
        return RENDER_OK;
    }
    case RDR_RESET_CAMERA_ROTATION:
        if (!checkOnly) {
            // The view has no rotation; its reset is the normal zoom, and
            // the end of a flyover's drift.
            if (m_suppressed) {
                m_camU = m_flyStartU;
                m_camV = m_flyStartV;
            }
            m_gliding = false;
            SetZoom(kZoomNormal);
        }
        return RENDER_OK;
    case RDR_SET_SEASON:
        if (!checkOnly) {
            // No value comes with this command: each one flips the season, and a second brings the
            // first state back.
            m_seasonSwapped = !m_seasonSwapped;
            StyleChanged();
        }
        return RENDER_OK;
    case RDR_CREATE_KEY_HEX:
    case RDR_CREATE_EXIT_HEX: {
        HexMarkerCommand c;
        ReadHexMarker(record, length, c);
        HexRef hex;
        if (c.Value > 3) return Refuse(code, E_INVALIDARG, "value " + std::to_string(c.Value) + " is out of range");
        if (!PointToHex(c.X, c.Y, hex)) return Refuse(code, E_INVALIDARG, "its point is off the map");
        if (checkOnly) return RENDER_OK;
        // Key type and exit edge are separate fields, so one hex can carry both; a later command
        // replaces only its own.
        HexMarks& mk = m_scene.hexes[HexIndex(hex.column, hex.row)];
        (code == RDR_CREATE_KEY_HEX ? mk.keyType : mk.exitEdge) = static_cast<int8_t>(c.Value);
        ++m_scene.marksVersion;
        return RENDER_OK;
    }
    default: break;
    }
    return Refuse(code, E_INVALIDARG, "not handled");
}

void RendrEngine::MoveUnit(UnitState& u, HexRef from, HexRef to, bool immediate, std::vector<HexRef> path) {
    // A hidden unit's move is not seen: it is only where it ends.
    if (immediate || !u.visible || !from.Valid()) {
        u.hex = to;
        return;
    }
    Animation a;
    a.kind = AnimKind::Move;
    a.unit = u.id;
    a.from = from;
    a.to = to;
    // 10 ms a step: 24 steps take 240 ms, and from 500 steps on the cap of 5000 holds.
    a.duration = StepDuration(10);
    a.path = std::move(path);
    // Puts the unit on the section's start even if it stood elsewhere; FinishAnimation sets the
    // end hex.
    u.hex = from;
    StartAnimation(a);
}

HRESULT RendrEngine::SetHighlight(const uint8_t* record, uint32_t length, bool checkOnly) {
    std::vector<HighlightHex> hexes;
    if (!ReadHighlightRuns(record, length, hexes))
        return Refuse(RDR_HIGHLIGHT_TERRAIN, E_INVALIDARG,
                      "its runs do not fit in its " + std::to_string(length) + " bytes");
    // Collected here first, so a bad point late in the runs leaves the highlight in the scene
    // untouched.
    uint8_t marks[kMeshCells] = {};
    for (const HighlightHex& h : hexes) {
        HexRef hex;
        if (!PointToHex(h.WorldX, h.WorldY, hex))
            return Refuse(RDR_HIGHLIGHT_TERRAIN, E_INVALIDARG,
                          "point (" + std::to_string(h.WorldX) + ", " + std::to_string(h.WorldY) + ") is off the map");
        // The marks sit from bit 27 up: 0x18000000 becomes 3. A hex listed twice gets both sets, 1
        // and 2 making 3.
        marks[HexIndex(hex.column, hex.row)] |= static_cast<uint8_t>(h.Marks >> 27);
    }
    if (checkOnly) return RENDER_OK;
    // Every hex is overwritten, so those not listed lose an earlier highlight.
    for (int i = 0; i < kMeshCells; ++i) m_scene.hexes[i].highlight = marks[i];
    m_scene.highlightShown = true;
    ++m_scene.marksVersion;
    m_trail.clear();
    return RENDER_OK;
}

}  // namespace rendr
