// The rack page: korveld's JSON API and event stream, nothing else. Every text that comes from a
// unit goes into the page through textContent, never as markup.
"use strict";

(() => {
  const TOKEN_KEY = "korveld-token";
  const MODEL_ORDER = ["rimo", "selk", "tarn", "ulvo"];
  // The service comments on the stream every 15 s: silence for longer is a dead connection.
  const STALL_MS = 40000;
  const RETRY_MS = [500, 1000, 2000, 4000, 8000];

  const $ = (id) => document.getElementById(id);

  function element(tag, text, className) {
    const node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const modelName = (model) => model.charAt(0).toUpperCase() + model.slice(1);

  // ---- token: asked for once, kept in sessionStorage only, sent as a header, never in a URL

  let tokenPrompt = null;

  function authHeaders(extra) {
    const headers = Object.assign({}, extra);
    const token = sessionStorage.getItem(TOKEN_KEY);
    if (token) headers.Authorization = "Bearer " + token;
    return headers;
  }

  // Every request that met a 401 waits on the same prompt.
  function askForToken() {
    if (tokenPrompt) return tokenPrompt;
    const rejected = sessionStorage.getItem(TOKEN_KEY) !== null;
    sessionStorage.removeItem(TOKEN_KEY);
    $("token-why").textContent = rejected
      ? "The service did not accept that token. Enter it again; the page keeps it for this tab only."
      : "This service needs its token. The page keeps it for this tab only.";
    $("token-section").hidden = false;
    $("token-input").value = "";
    $("token-input").focus();
    tokenPrompt = new Promise((resolve) => {
      $("token-form").onsubmit = (event) => {
        event.preventDefault();
        const token = $("token-input").value.trim();
        if (!token) return;
        sessionStorage.setItem(TOKEN_KEY, token);
        $("token-input").value = "";
        $("token-section").hidden = true;
        tokenPrompt = null;
        resolve();
      };
    });
    return tokenPrompt;
  }

  class ApiError extends Error {
    constructor(status, message) {
      super(message);
      this.status = status;
    }
  }

  async function api(method, path, body) {
    for (;;) {
      const init = { method, cache: "no-store", headers: authHeaders() };
      if (body !== undefined) {
        init.headers["Content-Type"] = "application/json";
        init.body = JSON.stringify(body);
      }
      let response;
      try {
        response = await fetch(path, init);
      } catch (e) {
        throw new ApiError(0, "The service could not be reached.");
      }
      if (response.status === 401) {
        await askForToken();
        continue;
      }
      const text = await response.text();
      let json = null;
      try {
        json = JSON.parse(text);
      } catch (e) {
        json = null;
      }
      if (!response.ok) {
        const words = json && typeof json.error === "string" ? json.error : "";
        throw new ApiError(response.status, words || "The service answered " + response.status + ".");
      }
      return json;
    }
  }

  // A unit's address in the API: "-" names the one unit of a model that has no ID, so an ID
  // that is "-" itself is sent encoded.
  function unitPath(model, target) {
    const segment = target === "" ? "-" : target === "-" ? "%2D" : encodeURIComponent(target);
    return "/api/v1/units/" + encodeURIComponent(model) + "/" + segment;
  }

  // ---- connection line

  function showConnection(state, words) {
    const line = $("connection");
    line.dataset.state = state;
    line.textContent = words;
  }

  // ---- the rack table

  // Rows by unit: model and target ID where the unit has one, else model and place.
  const rows = new Map();
  const keyOf = (unit) =>
    unit.target ? unit.model + "/id/" + unit.target : unit.model + "/index/" + unit.index;

  function signalCell(cell, label, on, known) {
    cell.textContent = "";
    const word = !known ? "unknown" : on ? "on" : "off";
    const badge = element("span", word, "signal signal-" + word);
    cell.append(badge);
    cell.dataset.label = label;
  }

  function sortKey(unit) {
    return [MODEL_ORDER.indexOf(unit.model), unit.index];
  }

  function placeRow(entry) {
    const body = $("rack-body");
    const [model, index] = sortKey(entry.unit);
    // Rows already shown never move: moving one would take the keyboard focus from it.
    for (const other of body.children) {
      const [otherModel, otherIndex] = sortKey(other.entry.unit);
      if (otherModel > model || (otherModel === model && otherIndex > index)) {
        body.insertBefore(entry.row, other);
        return;
      }
    }
    body.append(entry.row);
  }

  function makeRow() {
    const row = document.createElement("tr");
    const labels = ["Model", "Target ID", "Firmware", "REF", "VIDEO", "State", ""];
    for (let i = 0; i < labels.length; ++i) {
      const cell = document.createElement(i === 1 ? "th" : "td");
      if (i === 1) cell.scope = "row";
      cell.dataset.label = labels[i];
      row.append(cell);
    }
    const open = element("button", "Settings");
    open.type = "button";
    row.cells[6].append(open);
    return row;
  }

  function renderRow(entry) {
    const { unit, row } = entry;
    const cells = row.cells;
    cells[0].textContent = modelName(unit.model);
    cells[1].textContent = "";
    if (unit.target) {
      cells[1].append(element("span", unit.target, "target"));
    } else {
      cells[1].append(element("span", unit.target === "" ? "no ID" : "ID unknown", "muted"));
    }
    cells[2].textContent = unit.firmware || "unknown";
    const up = !entry.gone && unit.up;
    signalCell(cells[3], "REF", unit.status && unit.status.ref, up && !!unit.status);
    signalCell(cells[4], "VIDEO", unit.status && unit.status.video, up && !!unit.status);
    cells[5].textContent = "";
    const state = entry.gone ? "gone" : unit.up ? "up" : "down";
    cells[5].append(element("span", state, "state state-" + state));
    if (state === "down" && unit.error) cells[5].append(element("span", unit.error, "why"));
    row.className = "state-" + state + (selected && selected.entry === entry ? " selected" : "");
    const open = cells[6].firstChild;
    open.disabled = entry.gone || unit.target === null;
    open.setAttribute("aria-label", "Settings of " + unitTitle(unit));
    open.onclick = () => openUnit(entry);
    $("rack-empty").hidden = rows.size > 0;
  }

  function unitTitle(unit) {
    return modelName(unit.model) + " " + (unit.target ? unit.target : "(no ID)");
  }

  function upsert(unit) {
    const key = keyOf(unit);
    let entry = rows.get(key);
    if (!entry) {
      entry = { unit, gone: false, row: makeRow() };
      entry.row.entry = entry;
      rows.set(key, entry);
      placeRow(entry);
    }
    entry.unit = unit;
    entry.gone = false;
    renderRow(entry);
    return entry;
  }

  function markGone(unit) {
    const entry = rows.get(keyOf(unit));
    if (!entry) return;
    entry.gone = true;
    renderRow(entry);
    if (selected && selected.entry === entry) {
      showResult("This unit is gone from the rack.", true);
    }
  }

  function renamed(unit, oldTarget) {
    const oldKey = keyOf({ model: unit.model, target: oldTarget, index: unit.index });
    const entry = rows.get(oldKey);
    if (!entry) return upsert(unit);
    rows.delete(oldKey);
    const newKey = keyOf(unit);
    const clash = rows.get(newKey);
    if (clash && clash !== entry) {
      clash.row.remove();
    }
    rows.set(newKey, entry);
    entry.unit = unit;
    entry.gone = false;
    renderRow(entry);
    if (selected && selected.entry === entry) showUnitHeading();
    return entry;
  }

  function snapshot(units) {
    const seen = new Set();
    for (const unit of units) seen.add(upsert(unit));
    // Whatever went away while the page was not connected.
    for (const entry of rows.values()) {
      if (!seen.has(entry) && !entry.gone) {
        entry.gone = true;
        renderRow(entry);
      }
    }
  }

  function onEvent(name, data) {
    if (name === "snapshot") snapshot(data.units);
    else if (name === "status" || name === "unit-added") upsert(data);
    else if (name === "unit-removed") markGone(data);
    else if (name === "target-id") renamed(data, data.old_target);
  }

  // ---- the event stream, read with fetch so that a token can go in a header (EventSource
  // cannot send one, and a token in the URL would end up in logs)

  function dispatch(message) {
    let name = "message";
    const data = [];
    for (const line of message.split("\n")) {
      if (line.startsWith(":")) continue;
      const colon = line.indexOf(":");
      const field = colon < 0 ? line : line.slice(0, colon);
      let value = colon < 0 ? "" : line.slice(colon + 1);
      if (value.startsWith(" ")) value = value.slice(1);
      if (field === "event") name = value;
      else if (field === "data") data.push(value);
    }
    if (data.length === 0) return;
    try {
      onEvent(name, JSON.parse(data.join("\n")));
    } catch (e) {
      console.error("event", name, e);
    }
  }

  async function readStream(response, controller) {
    const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
    let buffer = "";
    let stall = setTimeout(() => controller.abort(), STALL_MS);
    try {
      for (;;) {
        const { value, done } = await reader.read();
        if (done) return;
        clearTimeout(stall);
        stall = setTimeout(() => controller.abort(), STALL_MS);
        buffer += value.replace(/\r\n?/g, "\n");
        let end;
        while ((end = buffer.indexOf("\n\n")) >= 0) {
          dispatch(buffer.slice(0, end));
          buffer = buffer.slice(end + 2);
        }
      }
    } finally {
      clearTimeout(stall);
    }
  }

  async function follow() {
    let attempt = 0;
    for (;;) {
      const controller = new AbortController();
      let why = "";
      try {
        const response = await fetch("/api/v1/events", {
          cache: "no-store",
          headers: authHeaders({ Accept: "text/event-stream" }),
          signal: controller.signal,
        });
        if (response.status === 401) {
          showConnection("waiting", "Waiting for the service's token.");
          await askForToken();
          continue;
        }
        if (!response.ok) {
          let words = "";
          try {
            words = (await response.json()).error || "";
          } catch (e) {
            words = "";
          }
          throw new Error(words || "the service answered " + response.status);
        }
        attempt = 0;
        showConnection("live", "Live: the table follows the service's events.");
        await readStream(response, controller);
        why = "the service ended the event stream";
      } catch (e) {
        why = controller.signal.aborted ? "no word from the service for a while" : e.message;
      }
      const wait = RETRY_MS[Math.min(attempt, RETRY_MS.length - 1)];
      attempt += 1;
      showConnection(
        "lost",
        "Connection lost (" + why + "). Reconnecting in " + wait / 1000 + " s; the table may be out of date."
      );
      await sleep(wait);
      showConnection("connecting", "Reconnecting to the service…");
    }
  }

  // ---- one unit's settings

  const layouts = new Map();
  let selected = null; // { entry, model, target, layout, read: {name: value} }
  let pending = null; // the fields a confirmed apply will send

  function showResult(words, isError) {
    const result = $("result");
    result.textContent = (isError ? "Error: " : "") + words;
    result.dataset.kind = isError ? "error" : "ok";
  }

  function showUnitHeading() {
    $("unit-heading").textContent = unitTitle(selected.entry.unit);
    selected.target = selected.entry.unit.target;
    $("new-target").value = selected.target;
  }

  async function layoutOf(model) {
    if (!layouts.has(model)) {
      layouts.set(model, await api("GET", "/api/v1/models/" + encodeURIComponent(model)));
    }
    return layouts.get(model);
  }

  // Rimo's bits 0 and 1 mean one thing for HD inputs and another for SD inputs.
  function meaningOf(field) {
    const mode = Number($("field-VideoInputMode") ? $("field-VideoInputMode").value : 0);
    return field.meanings.hd.inputs.includes(mode) ? field.meanings.hd : field.meanings.sd;
  }

  function fillChoices(select, texts) {
    const value = select.value;
    select.textContent = "";
    texts.forEach((text, index) => {
      const option = element("option", text);
      option.value = String(index);
      select.append(option);
    });
    if (value !== "") select.value = value;
  }

  function relabelMeanings() {
    for (const field of selected.layout.fields) {
      if (!field.meanings) continue;
      const meaning = meaningOf(field);
      $("meaning-" + field.name).textContent = meaning.caption;
      fillChoices($("field-" + field.name), meaning.choices);
    }
  }

  function buildForm(layout) {
    const box = $("fields");
    box.textContent = "";
    for (const field of layout.fields) {
      const id = "field-" + field.name;
      const wrap = element("div", undefined, "field");
      const label = element("label");
      // Long names such as ComponentLevelOrRetimingMode may break between their words only.
      field.name.split(/(?=[A-Z][a-z])/).forEach((word, index) => {
        if (index > 0) label.append(document.createElement("wbr"));
        label.append(document.createTextNode(word));
      });
      label.htmlFor = id;
      wrap.append(label);
      let control;
      if (field.choices) {
        control = document.createElement("select");
        fillChoices(control, field.choices);
        if (field.meanings) {
          label.append(document.createTextNode(" "));
          label.append(element("span", "", "meaning"));
          label.lastChild.id = "meaning-" + field.name;
        }
      } else {
        control = document.createElement("input");
        control.type = "number";
        control.inputMode = "numeric";
        control.step = "1";
        control.min = String(field.range[0]);
        control.max = String(field.range[1]);
        const hint = element("span", "From " + field.range[0] + " to " + field.range[1] + ".", "hint");
        hint.id = "hint-" + field.name;
        control.setAttribute("aria-describedby", hint.id);
        wrap.append(control, hint);
      }
      control.id = id;
      control.name = field.name;
      if (!control.parentNode) wrap.insertBefore(control, label.nextSibling);
      control.addEventListener("input", dropPending);
      control.addEventListener("change", dropPending);
      box.append(wrap);
    }
    if ($("field-VideoInputMode")) {
      $("field-VideoInputMode").addEventListener("change", relabelMeanings);
    }
    // Only a model with presets has more than one place for its settings.
    $("preset-row").hidden = layout.setting_indices.length < 2;
  }

  const presetOf = () => ($("preset-row").hidden ? null : Number($("preset").value));

  async function openUnit(entry) {
    const unit = entry.unit;
    if (selected && selected.entry.row) selected.entry.row.classList.remove("selected");
    selected = { entry, model: unit.model, target: unit.target, layout: null, read: null };
    entry.row.classList.add("selected");
    dropPending();
    $("unit").hidden = false;
    showUnitHeading();
    $("fields").textContent = "";
    $("preset").value = "1";
    showResult("Reading " + unitTitle(unit) + "…", false);
    $("unit-heading").focus();
    try {
      const layout = await layoutOf(unit.model);
      if (!selected || selected.entry !== entry) return;
      selected.layout = layout;
      buildForm(layout);
      await readUnit();
    } catch (e) {
      showResult(e.message, true);
    }
  }

  async function readUnit() {
    const asked = selected;
    dropPending();
    const preset = presetOf();
    const query = preset ? "?preset=" + preset : "";
    try {
      const answer = await api("GET", unitPath(asked.model, asked.target) + query);
      if (selected !== asked) return;
      const fields = answer.settings.fields;
      asked.read = {};
      // VideoInputMode first, so Rimo's two-meaning fields get the texts of its value.
      const names = Object.keys(fields).sort((a, b) => (b === "VideoInputMode") - (a === "VideoInputMode"));
      for (const name of names) {
        const control = $("field-" + name);
        if (!control) continue;
        control.value = String(fields[name].value);
        control.removeAttribute("aria-invalid");
        asked.read[name] = fields[name].value;
        if (name === "VideoInputMode") relabelMeanings();
      }
      $("preset-no").textContent =
        answer.settings.preset_no !== undefined ? "The unit reports preset " + answer.settings.preset_no + " as current." : "";
      showResult("Read " + unitTitle(asked.entry.unit) + (preset ? ", preset " + preset : "") + ".", false);
    } catch (e) {
      if (selected === asked) showResult(e.message, true);
    }
  }

  // The fields that differ from the last read: only what the user changed is sent, so a change
  // made elsewhere to another field is not overwritten.
  function changedFields() {
    const fields = {};
    for (const field of selected.layout.fields) {
      const control = $("field-" + field.name);
      control.removeAttribute("aria-invalid");
      const text = control.value.trim();
      if (!/^-?\d+$/.test(text)) {
        control.setAttribute("aria-invalid", "true");
        control.focus();
        throw new ApiError(
          400,
          field.name + " must be a whole number from " + field.range[0] + " to " + field.range[1] + "."
        );
      }
      const value = Number(text);
      if (selected.read && selected.read[field.name] === value) continue;
      fields[field.name] = value;
    }
    return fields;
  }

  function dropPending() {
    pending = null;
    $("confirm").hidden = true;
  }

  function markInvalid(message) {
    // The service's words name the field it refused: point at it.
    for (const field of selected.layout.fields) {
      if (new RegExp('(^|[\\s"])' + field.name + '([\\s"]|$)').test(message)) {
        $("field-" + field.name).setAttribute("aria-invalid", "true");
        return;
      }
    }
  }

  async function dryRun(event) {
    event.preventDefault();
    if (!selected || !selected.layout) return;
    dropPending();
    const asked = selected;
    try {
      const fields = changedFields();
      if (Object.keys(fields).length === 0) {
        showResult("Nothing to apply: every field is as last read.", false);
        return;
      }
      const body = { fields, dry_run: true };
      if (presetOf()) body.preset = presetOf();
      showResult("Checking what the apply would change…", false);
      const answer = await api("PATCH", unitPath(asked.model, asked.target) + "/settings", body);
      if (selected !== asked) return;
      if (answer.result === "no change") {
        showResult("The unit already has these settings: nothing to apply.", false);
        return;
      }
      const diff = $("diff-body");
      diff.textContent = "";
      for (const change of answer.differences || []) {
        const row = document.createElement("tr");
        const name = element("th", change.field);
        name.scope = "row";
        row.append(name, element("td", change.unit.text), element("td", change.apply.text));
        diff.append(row);
      }
      if (answer.words) {
        const row = document.createElement("tr");
        const name = element("th", "bits outside every field");
        name.scope = "row";
        row.append(name, element("td", answer.words.unit), element("td", answer.words.apply));
        diff.append(row);
      }
      pending = body;
      const count = diff.children.length;
      $("confirm").hidden = false;
      showResult(
        "The apply would change " + count + (count === 1 ? " field" : " fields") + ". Apply these changes, or cancel.",
        false
      );
      $("confirm-heading").focus();
    } catch (e) {
      if (selected !== asked) return;
      showResult(e.message, true);
      if (e.status === 400) markInvalid(e.message);
    }
  }

  async function confirmApply() {
    if (!pending || !selected) return;
    const asked = selected;
    const body = Object.assign({}, pending);
    delete body.dry_run;
    dropPending();
    showResult("Applying…", false);
    try {
      const answer = await api("PATCH", unitPath(asked.model, asked.target) + "/settings", body);
      if (selected !== asked) return;
      const after = answer.after.fields;
      const changed = Object.keys(body.fields).map(
        (name) => name + ": " + (after[name].text !== undefined ? after[name].text : after[name].value)
      );
      for (const name of Object.keys(after)) asked.read[name] = after[name].value;
      showResult("Applied to " + unitTitle(asked.entry.unit) + ". " + changed.join("; ") + ".", false);
    } catch (e) {
      if (selected === asked) showResult(e.message, true);
    }
    $("apply").focus();
  }

  function cancelApply() {
    dropPending();
    showResult("Apply cancelled: nothing was written.", false);
    $("apply").focus();
  }

  async function rename(event) {
    event.preventDefault();
    if (!selected) return;
    const asked = selected;
    const wanted = $("new-target").value;
    try {
      const answer = await api("PUT", unitPath(asked.model, asked.target) + "/target-id", { target_id: wanted });
      const unit = Object.assign({}, asked.entry.unit, { target: answer.target });
      renamed(unit, answer.old_target);
      if (selected === asked) showResult("The target ID is now " + answer.target + ".", false);
    } catch (e) {
      if (selected === asked) showResult(e.message, true);
    }
  }

  // ---- start

  document.addEventListener("DOMContentLoaded", () => {
    $("settings-form").addEventListener("submit", dryRun);
    $("read").addEventListener("click", readUnit);
    $("preset").addEventListener("change", readUnit);
    $("confirm-apply").addEventListener("click", confirmApply);
    $("cancel-apply").addEventListener("click", cancelApply);
    $("rename-form").addEventListener("submit", rename);
    follow();
  });
})();
