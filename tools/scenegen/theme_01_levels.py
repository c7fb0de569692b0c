"""The levels of theme_01: 1, 4, 7, 10 and 13, on the plateau of world.py."""
from build import obj, trigger_box
import common as c
from world import ROAD_A_X, ROAD_B_Z, ROAD_W, RING_X, RING_Z


def hazards():
    # Below the plateau: the gorge and the edges. Whatever falls fails the level.
    return [c.fail_volume([40, -9, 80], [700, 10, 700])]


def level1():
    return c.level_root(1, [("Parking", 1, 240)], c.starts(1) + [
        c.parking_slot("ParkingSlot", [86, 0, 138], 0),
        c.fuel_zone([42, 0.6, 124], [16, 1.2, 12]),
        # Before the station: the first pass on level 1 pauses for the low-fuel help.
        obj("Fule_Info", [20, 2, ROAD_B_Z], comps=[trigger_box([4, 4, ROAD_W]), {"type": "CheckTrigger"}],
            layer=c.IGNORED_BY_AI),
        c.arrow("TurnArrow", [ROAD_A_X, 0.1, 112.5], 90),
        c.arrow("FuelArrow", [28, 0.12, ROAD_B_Z + 1.5], 45),
        c.arrow("LotArrow", [86, 0.12, ROAD_B_Z + 2], 0),
    ] + hazards())


def level4():
    """A hiker waits at the gorge lookout; she is going to the village by the fuel station."""
    group = c.passenger_group("Hiker", pick=(ROAD_A_X + 2, 62), drop=(60, ROAD_B_Z - 2), drop_point=(60, 106),
                              figure_at=(ROAD_A_X - 7, 62), colors=("#3c8d4f", "#4a3b2a"), ry=0)
    return c.level_root(4, [("Target_Based", 1, 200)], c.starts(4) + [
        group,
        obj("BusStop", [ROAD_A_X - 7.5, 0, 62], children=[
            obj("Shelter", [0, 1.3, 0], scale=[1.2, 2.6, 4], comps=[{"type": "MeshRenderer", "mesh": "Box",
                                                                       "color": "#9fb7c8"}]),
            obj("Sign", [0.8, 2.6, 2.4], scale=[0.1, 0.6, 0.6], comps=[{"type": "MeshRenderer", "mesh": "Box",
                                                                          "color": "#2f9e4f"}]),
        ]),
        c.fuel_zone([42, 0.6, 124], [16, 1.2, 12]),
    ] + hazards())


RING = [(0, 50), (0, 100), (60, ROAD_B_Z), (RING_X, 80), (70, RING_Z)]


def level7():
    """The ring road's five checkpoints, in order."""
    heading = [0, 0, 90, 180, 270]
    cps = [c.checkpoint(f"Checkpoint{i + 1}", [x, 0, z], ry, f"l7cp{i}", width=ROAD_W + 1)
           for i, ((x, z), ry) in enumerate(zip(RING, heading))]
    return c.level_root(7, [("CheckPoint", 5, 160)], c.starts(7) + cps + [
        c.fuel_zone([42, 0.6, 124], [16, 1.2, 12]),
    ] + hazards(), targets_on_map=[f"l7cp{i}" for i in range(5)])


def ring_path(lane=2.0):
    """Once round the ring in the right-hand lane, from just north of the yard."""
    return [(ROAD_A_X + lane, 40), (ROAD_A_X + lane, ROAD_B_Z - lane - 2), (ROAD_A_X + 6, ROAD_B_Z - lane),
            (RING_X - 6, ROAD_B_Z - lane), (RING_X - lane, ROAD_B_Z - 6), (RING_X - lane, RING_Z + 6),
            (RING_X - 6, RING_Z + lane), (30, RING_Z + lane), (-10, RING_Z + lane)]


def level10():
    """Tail the farm pickup round the ring with three drums on the bed; the run itself has a time limit."""
    return c.level_root(10, [("Tailing", 1, 260), ("Time_Based", 1, 200)], c.starts(10) + [
        c.follow_ai("l10", ring_path(), "#d9862b", speed=6.0, start_trigger=([ROAD_A_X, 1.5, 24], [ROAD_W, 3, 2])),
        c.gate("StartGate", [ROAD_A_X, 0, 30], 0, "Start", width=ROAD_W + 1),
        c.gate("EndGate", [45, 0, RING_Z], 270, "End", width=ROAD_W + 1, color="#c8372d"),
        c.fuel_zone([42, 0.6, 124], [16, 1.2, 12]),
    ] + hazards())


def level13():
    """The long haul: once round the ring, then north again to the lot, with oncoming traffic.
    The tank does not last the distance without a stop at the station."""
    oncoming = [(16, RING_Z - 2), (RING_X - 4, RING_Z - 2), (RING_X + 2, RING_Z + 4), (RING_X + 2, ROAD_B_Z - 4),
                (RING_X - 4, ROAD_B_Z + 2), (6, ROAD_B_Z + 2), (ROAD_A_X - 2, ROAD_B_Z - 4), (ROAD_A_X - 2, 30),
                (4, 16)]
    return c.level_root(13, [("Time_Based", 1, 240)], c.starts(13) + [
        c.gate("StartGate", [ROAD_A_X, 0, 30], 0, "Start", width=ROAD_W + 1),
        c.gate("EndGate", [86, 0, 127], 0, "End", width=6, color="#c8372d"),
        c.traffic("Traffic", "l13", oncoming, [(2, "#2f6fb5"), (5, "#e0e0da")], speed=7.0),
        c.fuel_zone([42, 0.6, 124], [16, 1.2, 12]),
    ] + hazards())


LEVELS = {1: level1, 4: level4, 7: level7, 10: level10, 13: level13}
