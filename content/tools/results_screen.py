"""The results screen of the last scene: the play statistics, their points, the score,
the grade with its message, and the way back to the main menu."""
import menu_content as ui

GRADE_MESSAGES = ["You walked through the dark like it was yours.", "The night did not get the better of you.",
                  "You made it out, barely.", "You survived. Next time, keep to the light."]
ROWS = [("Time", "time", "timeS"), ("Kills", "kill", "killS"), ("Head shots", "head", "headS"),
        ("Difficulty", "diff", "diffS")]


def value(id_, x, y, colour=ui.TEXT, font=ui.BODY_FONT, width=200):
    return {"id": id_, **ui.label(id_, "", font=font, colour=colour, position=(x, y), size=(width, 50))}


def objects():
    rows = []
    for i, (title, shown, points) in enumerate(ROWS):
        y = 150 - 60 * i
        rows += [ui.label(title, title, font=ui.BODY_FONT, position=(-190, y), size=(220, 50)),
                 value(f"results_{shown}", 40, y), value(f"results_{points}", 230, y, colour=ui.CHOSEN_TEXT)]
    fields = {name: {"ref": f"results_{name}", "component": "Text"}
              for _, shown, points in ROWS for name in (shown, points)}
    fields.update({name: {"ref": f"results_{name}", "component": "Text"} for name in ("grade", "meassage", "resultScore")})
    return [{"id": "results", "name": "Results", "components": [
        {"type": "Canvas", "fields": {"sort_order": 30}}, ui.rect(stretch=True),
        {"type": "ResultGame", "fields": {**fields, "messageForGrade": GRADE_MESSAGES,
                                          "baseSceneGameplay": {"ref": "level", "component": "BaseSceneGameplay"}}}],
        "children": [
            ui.image("results_backdrop", "Backdrop", ui.BACKGROUND, stretch=True),
            ui.image("results_panel", "Panel", ui.PANEL, size=(760, 600)),
            ui.label("Title", "Results", font=ui.HEADING_FONT, colour=ui.ACCENT, position=(0, 240), size=(500, 70)),
            *rows,
            ui.label("Score", "Score", font=ui.BUTTON_FONT, position=(-190, -110), size=(220, 60)),
            value("results_resultScore", 40, -110, font=ui.HEADING_FONT, width=260),
            value("results_grade", 240, -110, colour=ui.ACCENT, font=ui.TITLE_FONT, width=160),
            value("results_meassage", 0, -185, width=700),
            ui.button("results_menu", "MainMenu", "Main menu", ui.BUTTON,
                      [ui.call("results", "ResultGame", "GotoMenu")], position=(0, -250), size=(320, 64)),
        ]}]
