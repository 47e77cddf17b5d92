// The for-parents and more-games page.  The app hands data in through
// window.device.sendData (one nested object per call, merged into one state);
// the page answers by navigating to "zelto://" command URLs, which the app's
// web view catches and never loads.  Loaded in the head, so window.device
// exists before anything else runs; documents that arrive before the page is
// built wait for it.
(function () {
  "use strict";

  var state = {};
  var built = false;
  var shownView = "";
  var pausedMusic = false;  // the page never pauses the music; close honours it anyway
  var loaded = false;

  // The app decodes only these escapes: "%" first, then blank, "?" and "&".
  function encode(text) {
    return String(text).replace(/%/g, "%25").replace(/ /g, "%20").replace(/\?/g, "%3F").replace(/&/g, "%26");
  }

  // Keys stay in [A-Za-z0-9_-] and every piece is ASCII: other bytes would
  // arrive percent-encoded and undecoded.
  function send(command, params) {
    // A navigation while the page still loads would cancel the load in a
    // browser; the app answers "getViewId" with the view anyway.
    if (!loaded) return;
    var url = "zelto://" + command;
    var pieces = [];
    Object.keys(params || {}).forEach(function (key) {
      var safeKey = key.replace(/[^A-Za-z0-9_-]/g, "");
      var value = String(params[key]).replace(/[^\x20-\x7e]/g, "");
      if (safeKey) pieces.push(encode(safeKey) + "=" + encode(value));
    });
    if (pieces.length) url += "?" + pieces.join("&");
    window.location.href = url;
  }

  function isPlainObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value);
  }

  function merge(into, from) {
    Object.keys(from).forEach(function (key) {
      var value = from[key];
      if (isPlainObject(value)) {
        if (!isPlainObject(into[key])) into[key] = {};
        merge(into[key], value);
      } else {
        into[key] = value;
      }
    });
  }

  function app() {
    return isPlainObject(state.app) ? state.app : {};
  }

  // A text by its key; a missing key shows the key itself.
  function tr(key) {
    var texts = isPlainObject(app().texts) ? app().texts : {};
    return typeof texts[key] === "string" ? texts[key] : key;
  }

  function element(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function fillTexts(root) {
    Array.prototype.forEach.call(root.querySelectorAll("[data-text]"), function (node) {
      node.textContent = tr(node.getAttribute("data-text"));
    });
    Array.prototype.forEach.call(root.querySelectorAll("[data-label]"), function (node) {
      node.setAttribute("aria-label", tr(node.getAttribute("data-label")));
    });
  }

  // Each game gets a tile colour of the parents' area and an icon of the icon font.
  var tiles = [
    { colour: "teal", icon: "\uf1fc" },    // paint brush
    { colour: "orange", icon: "\uf005" },  // star
    { colour: "pink", icon: "\uf004" },    // heart
    { colour: "grey", icon: "\uf11b" }     // game pad
  ];

  function gameName(key) {
    return tr("WEB_GAME_" + key.toUpperCase().replace(/[^A-Z0-9]/g, "_"));
  }

  function renderGames() {
    var list = document.getElementById("games");
    list.textContent = "";
    var links = isPlainObject(app().storeLinks) ? app().storeLinks : {};
    var installed = Array.isArray(app().installedGames) ? app().installedGames : [];
    var selected = isPlainObject(app().moreGames) ? app().moreGames.selectedGame : undefined;
    // Links and badges are switched off in this game: the list only tells
    // parents what there is and what is already on the device.
    var keys = Object.keys(links).sort();
    keys.forEach(function (key, index) {
      var tile = tiles[index % tiles.length];
      var item = element("li", "game " + tile.colour);
      item.setAttribute("data-game", key);
      if (key === selected) item.className += " selected";
      item.appendChild(element("span", "icon game-icon", tile.icon));
      item.appendChild(element("span", "name", gameName(key)));
      if (installed.indexOf(key) >= 0) {
        var mark = element("span", "installed");
        mark.appendChild(element("span", "icon", "\uf00c"));
        mark.appendChild(element("span", "", tr("WEB_INSTALLED")));
        item.appendChild(mark);
      }
      item.addEventListener("click", function () {
        Array.prototype.forEach.call(list.children, function (other) {
          other.classList.toggle("selected", other === item);
        });
        send("sendAnalytics", { section: "selected-game", game: key });
      });
      list.appendChild(item);
    });
    document.getElementById("no-games").hidden = keys.length > 0;
    var chosen = list.querySelector(".selected");
    if (chosen && chosen.scrollIntoView) chosen.scrollIntoView({ block: "nearest" });
  }

  function render() {
    if (!built) return;
    var view = app().currentView === "more-games" ? "more-games" : "for-parents";
    document.body.setAttribute("data-view", view);
    document.getElementById("for-parents").hidden = view !== "for-parents";
    document.getElementById("more-games").hidden = view !== "more-games";
    document.getElementById("title").textContent = tr(view === "for-parents" ? "LABEL_BUTTON_FOR_PARENTS" : "WEB_MORE_GAMES_TITLE");
    fillTexts(document);
    renderGames();
    if (typeof app().language === "string") document.documentElement.lang = app().language;
    var debug = document.getElementById("debug");
    debug.hidden = !(isPlainObject(state.debug) && state.debug.enabled === true);
    debug.textContent = [app().currentGame, app().platform, app().buildfor, app().language].join(" \u00b7 ");
    // Nothing is shown before the texts are there, so no key flashes by.
    document.body.classList.toggle("ready", isPlainObject(app().texts));
    if (typeof app().currentView === "string" && view !== shownView) {
      shownView = view;
      window.scrollTo(0, 0);
      send("sendAnalytics", { section: view });
    }
  }

  window.device = {
    sendData: function (doc) {
      if (!isPlainObject(doc)) return;
      merge(state, doc);
      // Every view push starts the page over at that view.
      if (isPlainObject(doc.app) && typeof doc.app.currentView === "string") shownView = "";
      render();
    }
  };

  document.addEventListener("DOMContentLoaded", function () {
    built = true;
    document.getElementById("close").addEventListener("click", function () {
      if (pausedMusic) {
        pausedMusic = false;
        send("resumeMusic");
      }
      send("close");
    });
    render();
  });

  window.addEventListener("load", function () {
    loaded = true;
    send("isReady");
    send("getViewId");
  });
})();
